#include "ShellNotifyIcon.h"

#include "platform/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace {
// The system's tip field ends in a zero, so it shows one character less than Tip holds.
constexpr int ShownTipLength = TShellNotifyIcon::TipLength - 1;
} // namespace

TShellNotifyIcon::TShellNotifyIcon(QObject* owner) : QObject(owner) {
    // The desktop's icon lives in the widget application; without one there is
    // nothing to receive the clicks.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EShellNotifyIcon(tr("HookWindow konnte nicht erstellt werden.").toStdString());
    trayIcon = new QSystemTrayIcon(this);
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
}

TShellNotifyIcon::~TShellNotifyIcon() {
    HideIcon();
}

void TShellNotifyIcon::SetIcon(const QIcon& value) {
    icon = value;
    trayIcon->setIcon(icon);
}

void TShellNotifyIcon::SetTip(const QString& value) {
    tip = value.left(TipLength);
    trayIcon->setToolTip(tip.left(ShownTipLength));
}

void TShellNotifyIcon::SetVisible(bool value) {
    visible = value;
    if (value)
        ShowIcon();
    else
        HideIcon();
}

void TShellNotifyIcon::SetContextMenu(QMenu* menu) {
    trayIcon->setContextMenu(menu);
}

void TShellNotifyIcon::ShowIcon() {
    if (!visible) return;
    // On X11 the toolkit waits for a notification area to start and shows the
    // icon then. Elsewhere (Wayland) an icon without a notification area at
    // hand would only set up that X11 watch, which fails with a warning on
    // the terminal: it is not shown there.
    if (QGuiApplication::platformName() != QLatin1String("xcb") && !NotificationAreaAvailable())
        return;
    trayIcon->show();
}

void TShellNotifyIcon::HideIcon() {
    trayIcon->hide();
}

void TShellNotifyIcon::Activated(int reason) {
    switch (reason) {
    case QSystemTrayIcon::Context:
        MouseDown(mbRight);
        MouseUp(mbRight);
        break;
    case QSystemTrayIcon::Trigger:
        MouseDown(mbLeft);
        MouseUp(mbLeft);
        break;
    case QSystemTrayIcon::MiddleClick:
        MouseDown(mbMiddle);
        MouseUp(mbMiddle);
        break;
    case QSystemTrayIcon::DoubleClick:
        DblClick(mbLeft);
        MouseUp(mbLeft);
        break;
    default:
        break;
    }
}

void TShellNotifyIcon::DblClick(TMouseButton button) {
    if (OnDblClick) OnDblClick(this, button);
}

void TShellNotifyIcon::MouseDown(TMouseButton button) {
    const QPoint pos = CursorPos();
    if (OnMouseDown) OnMouseDown(this, button, pos.x(), pos.y());
}

void TShellNotifyIcon::MouseUp(TMouseButton button) {
    const QPoint pos = CursorPos();
    if (OnMouseUp) OnMouseUp(this, button, pos.x(), pos.y());
}
