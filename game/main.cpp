#include "game/umain.h"
#include "platform/application.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// The toolkit aborts without a display; say so plainly instead.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
#if defined(Q_OS_LINUX)
    if (!HasDisplay()) {
        std::fputs("quintra: no display found (DISPLAY is not set); to play without a screen "
                   "run it under a virtual one: xvfb-run ./build/quintra\n",
                   stderr);
        return 1;
    }
#endif
    Q_INIT_RESOURCE(quintra);
    TApplication app(argc, argv);
    CreateForms();
    Fmain->show();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}
