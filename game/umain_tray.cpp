// The main window's notification-area icon; hiding to the icon and back is the
// shell's (shell/trayhiding.h).

#include "umain.h"

#include "ui_umain.h"

#include "quintraversion.h"
#include "records/unituser.h"
#include "shell/trayhiding.h"

#include <QMenu>

void TFmain::SetUpTray() {
    pm_minimieren = Popup->findChild<QAction*>(QStringLiteral("pm_minimieren"));
    connect(pm_minimieren, &QAction::triggered, this, &TFmain::pm_minimierenClick);
    connect(ui->m_Programmminimieren, &QAction::triggered, this,
            &TFmain::m_ProgrammminimierenClick);
    connect(ui->Datei1, &QMenu::aboutToShow, this, &TFmain::ShowMinimiseCommand);
    trayHiding = new TTrayHiding(this, Popup, pm_minimieren, WindowHidden,
                                 [] { return GameSettings.ShowTrayIcon; });

    Taskicon = new TShellNotifyIcon(this);
    Taskicon->setObjectName(QStringLiteral("Taskicon"));
    Taskicon->SetIcon(windowIcon());
    Taskicon->SetTip(QStringLiteral(QUINTRA_NAME));
    // Where the desktop draws the menu itself the program never hears of the
    // right click. A tray drawn by the toolkit opens the menu before it reports
    // the click, so TaskiconMouseDown opens it only when it is not open yet.
    Taskicon->SetContextMenu(Popup);
    Taskicon->OnDblClick = [this](QObject* sender, TMouseButton button) {
        TaskiconDblClick(sender, button);
    };
    Taskicon->OnMouseDown = [this](QObject* sender, TMouseButton button, int x, int y) {
        TaskiconMouseDown(sender, button, x, y);
    };
}

void TFmain::ShowMinimiseCommand() {
    ui->m_Programmminimieren->setVisible(trayHiding->CanHide());
}

void TFmain::m_ProgrammminimierenClick() {
    trayHiding->HideCommand();
}

void TFmain::pm_minimierenClick() {
    trayHiding->ToggleCommand();
}

void TFmain::TaskiconDblClick(QObject*, TMouseButton) {
    if (trayHiding->DoubleClick()) m_aboutClick();
}

void TFmain::TaskiconMouseDown(QObject*, TMouseButton button, int x, int y) {
    if (button == mbRight) trayHiding->RightButtonDown(x, y);
}
