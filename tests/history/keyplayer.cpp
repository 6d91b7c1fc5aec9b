// Not a test itself: plays a game by keys in the real window (offscreen), for
// the test that kills it at random moments. At the start it continues a game
// left, if there is one, and prints "resumed GAME" (or "fresh"); then it prints
// "state GAME" after each key the window has answered, GAME being the moves
// of the game with the attempt counter and the total as the window shows them.
// A card one entry short of full is replaced by a new game (F2) instead. Each
// key waits until the move before it is kept.
//
// Usage: quintra_keyplayer SEED [KEYS]   (the caller sets XDG_DATA_HOME and XDG_CONFIG_HOME)
#include "game/umain.h"
#include "history/history.h"
#include "platform/application.h"
#include "rules/moves.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <random>

namespace {

void Print(const char* what) {
    const Game& game = Fmain->CurrentGame();
    const QString shown = Fmain->findChild<QLabel*>(QStringLiteral("Versuch1"))->text() + u'|' +
                          Fmain->findChild<QLineEdit*>(QStringLiteral("GesPunkte"))->text();
    std::printf("%s %s|%s\n", what, MovesText(game.Moves()).c_str(), qPrintable(shown));
    std::fflush(stdout);
}

int Taken(const Game& game) {
    int taken = 0;
    for (const CategorySlot& slot : game.State().Card.Slots)
        taken += slot.Taken;
    return taken;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    if (argc < 2) {
        std::fputs("usage: quintra_keyplayer SEED [KEYS]\n", stderr);
        return 2;
    }
    Q_INIT_RESOURCE(quintra);
    TApplication app(argc, argv);
    CreateForms();
    Fmain->show();
    QApplication::setActiveWindow(Fmain);
    if (!QTest::qWaitForWindowActive(Fmain)) return 1;

    auto* resume = Fmain->findChild<QAction*>(QStringLiteral("m_Spielfortsetzen"));
    auto* history = Fmain->findChild<History*>(QStringLiteral("History"));
    const bool marked = history->MayHaveLeft();
    if (marked && QTest::qWaitFor([resume] { return resume->isEnabled(); }, 10000)) {
        resume->trigger();
        Print("resumed");
    } else {
        std::puts("fresh");
        std::fflush(stdout);
        if (marked) std::fputs("marked as left, but not offered\n", stderr);
    }

    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[1])));
    const long keys = argc > 2 ? std::atol(argv[2]) : 100000;
    const auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    for (long i = 0; i < keys; ++i) {
        const Game& game = Fmain->CurrentGame();
        const int rolls = game.State().RollCount;
        if (Taken(game) == CategoryCount - 1 && rolls > 0) {
            QTest::keyClick(Fmain, Qt::Key_F2);
        } else if (rolls == 0 || (rolls < 3 && chance(40))) {
            QTest::keyClick(Fmain, Qt::Key_0);
        } else if (chance(60)) {
            QTest::keyClick(Fmain, static_cast<Qt::Key>(Qt::Key_1 + random() % DiceCount));
        } else {
            int place = 1 + static_cast<int>(random() % CategoryCount);
            while (game.State().Card.Slot(place).Taken)
                place = place % CategoryCount + 1;
            static const char* const fields[] = {
                "Einer",       "Zweier",      "Dreier",    "Vierer", "Funfer", "Sechser", "Paar",
                "DreierPasch", "ViererPasch", "Fullhouse", "KlStr",  "GrStr",  "Quintra", "Chance"};
            auto* field = Fmain->findChild<QLineEdit*>(QString::fromLatin1(fields[place - 1]));
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_Space);
        }
        Print("state");
        // The next key once the move is kept, as at a player's pace on an
        // unloaded machine (on a machine loaded many times over, the writer fell
        // behind keys 100 ms apart); a kill can land anywhere in between.
        history->Flush();
        QTest::qWait(static_cast<int>(random() % 60));
    }
    DestroyForms();
    return 0;
}
