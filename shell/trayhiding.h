#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// Hiding a main window to its icon in the notification area and bringing it
// back, for the window's commands and the icon's clicks. Hiding needs an icon to
// come back by: without one the window stays.
class TTrayHiding : public QObject {
    Q_OBJECT

public:
    // `toggle` is the icon menu's item that hides and restores; `hidden` is the
    // flag the program keeps of whether the window is hidden; `iconWanted` tells
    // whether the player wants the icon at all.
    TTrayHiding(QWidget* window, QMenu* popup, QAction* toggle, bool& hidden,
                std::function<bool()> iconWanted);

    bool CanHide() const;
    void Show();

    // The commands: the window's menu item, the icon menu's item, and the
    // icon's double click and right button.
    void HideCommand();
    void ToggleCommand();
    bool DoubleClick();
    void RightButtonDown(int x, int y);

    // While one of the program's windows waits for an answer, the icon only
    // brings that window forward.
    static bool RaiseModalWindow();

private:
    void Hide();

    QWidget* window;
    QMenu* popup;
    QAction* toggle;
    bool& hidden;
    std::function<bool()> iconWanted;
};
