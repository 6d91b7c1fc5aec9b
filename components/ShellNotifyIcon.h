#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>

class QMenu;
class QSystemTrayIcon;

// The mouse buttons that the notification area reports.
enum TMouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Raised when the icon cannot be set up.
class EShellNotifyIcon : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One icon with a tool tip in the desktop's notification area, reporting the
// clicks on it as events.
//
// The desktop reports clicks, not separate presses and releases: a click raises
// OnMouseDown and then OnMouseUp with the cursor's position at that moment, a
// double click raises OnDblClick and then OnMouseUp. Only the left button has a
// double click. Where the desktop draws the icon's menu itself (a
// StatusNotifierItem host), the program never hears of the right click: give
// the icon that menu with SetContextMenu.
class TShellNotifyIcon : public QObject {
    Q_OBJECT

public:
    static constexpr int TipLength = 64;

    // Raises EShellNotifyIcon without a running widget application.
    explicit TShellNotifyIcon(QObject* owner = nullptr);
    ~TShellNotifyIcon() override;

    QIcon Icon() const { return icon; }
    void SetIcon(const QIcon& value);
    // At most TipLength characters; a longer text is cut.
    QString Tip() const { return tip; }
    void SetTip(const QString& value);
    bool Visible() const { return visible; }
    void SetVisible(bool value);

    // The menu that the desktop opens on a right click by itself; not owned.
    void SetContextMenu(QMenu* menu);

    // The desktop's icon that the events come from.
    QSystemTrayIcon* TrayIcon() const { return trayIcon; }

    std::function<void(QObject* sender, TMouseButton button)> OnDblClick;
    std::function<void(QObject* sender, TMouseButton button, int x, int y)> OnMouseDown;
    std::function<void(QObject* sender, TMouseButton button, int x, int y)> OnMouseUp;

protected:
    virtual void DblClick(TMouseButton button);
    virtual void MouseDown(TMouseButton button);
    virtual void MouseUp(TMouseButton button);

    void ShowIcon();
    void HideIcon();

private:
    void Activated(int reason);

    QSystemTrayIcon* trayIcon = nullptr; // owned as a child
    QIcon icon;
    QString tip;
    bool visible = false;
};
