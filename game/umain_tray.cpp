// The main window's notification-area icon, hiding the window to it and back,
// and the window's snapping to the screen's edges.

#include "umain.h"

#include "ui_umain.h"

#include "components/MagneticForm.h"
#include "platform/desktop.h"
#include "records/unituser.h"

#include <QApplication>
#include <QMenu>

void TFmain::SetUpTray() {
    pm_minimieren = Popup->findChild<QAction*>(QStringLiteral("pm_minimieren"));
    connect(pm_minimieren, &QAction::triggered, this, &TFmain::pm_minimierenClick);
    connect(ui->m_Programmminimieren, &QAction::triggered, this,
            &TFmain::m_ProgrammminimierenClick);
    connect(ui->Datei1, &QMenu::aboutToShow, this, &TFmain::ShowMinimiseCommand);

    Taskicon = new TShellNotifyIcon(this);
    Taskicon->setObjectName(QStringLiteral("Taskicon"));
    Taskicon->SetIcon(windowIcon());
    Taskicon->SetTip(tr("Quintra"));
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

    MagneticForm1 = new TMagneticForm(this);
    MagneticForm1->setObjectName(QStringLiteral("MagneticForm1"));
    TResize resize = MagneticForm1->Resize();
    resize.Ratio.SetWidth(100);
    resize.Ratio.SetHeight(65);
    resize.Ratio.SetAspectRatio(1.53047406673431f);
    MagneticForm1->SetResize(resize);
}

// Hiding needs an icon to come back by: without one the window stays.
bool TFmain::CanHideToTray() const {
    return GameSettings.ShowTrayIcon && NotificationAreaAvailable();
}

void TFmain::HideToTray() {
    WindowHidden = true;
    hide();
    pm_minimieren->setText(tr("Programm &maximieren"));
}

void TFmain::ShowFromTray() {
    pm_minimieren->setText(tr("Programm &minimieren"));
    WindowHidden = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// While one of the program's windows waits for an answer, the icon only brings
// that window forward: hiding or showing behind it, or asking for the About box
// a second time, would leave the player puzzled.
bool TFmain::RaiseModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

void TFmain::m_ProgrammminimierenClick() {
    if (!CanHideToTray()) return;
    HideToTray();
}

void TFmain::pm_minimierenClick() {
    if (RaiseModalWindow()) return;
    if (WindowHidden)
        ShowFromTray();
    else if (CanHideToTray())
        HideToTray();
}

void TFmain::TaskiconDblClick(QObject*, TMouseButton) {
    if (RaiseModalWindow()) return;
    if (WindowHidden)
        ShowFromTray();
    else
        m_aboutClick();
}

void TFmain::TaskiconMouseDown(QObject*, TMouseButton button, int x, int y) {
    if (button != mbRight) return;
    if (RaiseModalWindow()) {
        // A tray drawn by the toolkit has opened the menu already.
        Popup->hide();
        return;
    }
    if (!Popup->isVisible()) Popup->popup(QPoint(x, y));
}
