#include "game/umain.h"
#include "records/unituser.h"
#include "shell/trayhiding.h"

#include <QApplication>

void TFmain::RestoreWindow() {
    // As the tray icon brings it back, so that its menu reads right afterwards.
    trayHiding->Show();
    TTrayHiding::RaiseModalWindow();
}

void CloseForSessionEnd() {
    // A dialog's own event loop would outlast the main window.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) break;
    }
    // A window that was closed already has saved; one hidden in the
    // notification area has not.
    if (Fmain && (Fmain->isVisible() || WindowHidden)) Fmain->close();
}
