#include "platform/application.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

// A headless application for every test program: no display, no sound card, and
// settings, cache and data folders of their own so that nothing in the user's home is touched.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!std::getenv("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // The tests read the game's own texts: German, whatever the desktop speaks.
    // A test of another language installs it itself.
    qputenv("LANGUAGE", "de");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
    QTemporaryDir dataHome; // the history of every game
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());

    ::testing::InitGoogleTest(&argc, argv);
    Q_INIT_RESOURCE(quintra);
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
