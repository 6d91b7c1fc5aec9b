#include "trayhiding.h"

#include "platform/desktop.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace {
// The caption of the command that hides the window or brings it back.
QString HideCaption() {
    return TTrayHiding::tr("Programm &minimieren");
}
QString RestoreCaption() {
    return TTrayHiding::tr("Programm &maximieren");
}
} // namespace

TTrayHiding::TTrayHiding(QWidget* window, QMenu* popup, QAction* toggle, bool& hidden,
                         std::function<bool()> iconWanted)
    : QObject(window), window(window), popup(popup), toggle(toggle), hidden(hidden),
      iconWanted(std::move(iconWanted)) {}

bool TTrayHiding::CanHide() const {
    return iconWanted() && NotificationAreaAvailable();
}

void TTrayHiding::Hide() {
    hidden = true;
    window->hide();
    toggle->setText(RestoreCaption());
}

void TTrayHiding::Show() {
    toggle->setText(HideCaption());
    hidden = false;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// Hiding or showing behind a window that waits for an answer, or asking for
// the About box a second time, would leave the player puzzled.
bool TTrayHiding::RaiseModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

void TTrayHiding::HideCommand() {
    if (CanHide()) Hide();
}

void TTrayHiding::ToggleCommand() {
    if (RaiseModalWindow()) return;
    if (hidden)
        Show();
    else if (CanHide())
        Hide();
}

// True when the window was shown already: the double click is then the
// window's own (the About box).
bool TTrayHiding::DoubleClick() {
    if (RaiseModalWindow()) return false;
    if (!hidden) return true;
    Show();
    return false;
}

void TTrayHiding::RightButtonDown(int x, int y) {
    if (RaiseModalWindow()) {
        // A tray drawn by the toolkit has opened the menu already.
        popup->hide();
        return;
    }
    if (!popup->isVisible()) popup->popup(QPoint(x, y));
}
