#include "game/umain.h"
#include "records/unituser.h"

void TFmain::RestoreWindow() {
    // As the tray icon brings it back, so that its menu reads right afterwards.
    ShowFromTray();
    RaiseModalWindow();
}
