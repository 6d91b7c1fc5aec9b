// Opens the main window in a prepared scene, for screenshots of the game.
//   quintra_scene fresh       a new game, as the program starts
//   quintra_scene fullhouse   a full house rolled, three dice held, a few entries made
//   quintra_scene cheat       cheat mode switched on after the second roll, rolled on since
//   quintra_scene about       the About box on its own
//   quintra_scene hint        four sixes rolled, the Profi-Tipp open
//   quintra_scene hintstart   two turns played, the Profi-Tipp open before the next roll
//   quintra_scene analysis    seven turns played, the Spielanalyse open
//   quintra_scene keyboard    a large straight rolled, die 2 held by key, the focus on its field
//   quintra_scene die         the same roll, the focus on die 3
//   quintra_scene rules       the rules window over the game
//   quintra_scene namebox     a total of 250 at the end of a game: the name box
//   quintra_scene highscores  the top ten on its own
//   quintra_scene settings    the settings dialog on its own
#include "game/umain.h"
#include "platform/application.h"
#include "platform/random.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstring>
#include <deque>

namespace {

void ScriptDraws(std::deque<int> draws) {
    SetRandomSource([draws](int n) mutable {
        if (draws.empty()) return n > 1 ? n - 1 : 0;
        const int value = draws.front();
        draws.pop_front();
        return value;
    });
}

void RollAndEnter(const std::deque<int>& dice, void (TFmain::*entry)()) {
    std::deque<int> draws = {0, 1};
    for (int value : dice)
        draws.push_back(value - 1);
    draws.push_back(5);
    ScriptDraws(draws);
    Fmain->b_startClick();
    (Fmain->*entry)();
}

void FullHouseScene() {
    RollAndEnter({1, 1, 1, 4, 5}, &TFmain::EinerClick);
    RollAndEnter({4, 4, 4, 2, 6}, &TFmain::ViererClick);
    RollAndEnter({2, 3, 4, 5, 1}, &TFmain::GrStrClick);
    RollAndEnter({6, 6, 6, 6, 2}, &TFmain::ViererPaschClick);
    ScriptDraws({1, 0, 2, 2, 2, 5, 5, 4});
    Fmain->b_startClick();
    Fmain->W1Click();
    Fmain->W2Click();
    Fmain->W3Click();
    SetRandomSource({});
}

void CheatScene() {
    RollAndEnter({2, 2, 5, 6, 1}, &TFmain::ZweierClick);
    for (int roll = 0; roll < 2; ++roll) {
        ScriptDraws({0, 1, 4, 0, 2, 5, 3, 5});
        Fmain->b_startClick();
    }
    // Types the password into the box as the player would.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            box->setTextValue(QStringLiteral("waldhut"));
            box->accept();
        }
    });
    Fmain->findChild<QAction*>(QStringLiteral("m_Schummelmodus"))->trigger();
    Fmain->W2Click();
    for (const auto& dice : {std::deque<int>{5, 4, 5, 4}, std::deque<int>{6, 6, 2, 1}}) {
        std::deque<int> draws = {2, 0};
        for (int value : dice)
            draws.push_back(value - 1);
        draws.push_back(3);
        ScriptDraws(draws);
        Fmain->b_startClick();
    }
    SetRandomSource({});
}

void HintScene() {
    RollAndEnter({1, 1, 1, 4, 5}, &TFmain::EinerClick);
    RollAndEnter({4, 4, 4, 2, 6}, &TFmain::ViererClick);
    ScriptDraws({0, 1, 5, 5, 5, 5, 1, 5});
    Fmain->b_startClick();
    SetRandomSource({});
    QTimer::singleShot(300, Fmain, &TFmain::m_ProfiTippClick);
}

void HintStartScene() {
    RollAndEnter({1, 1, 1, 4, 5}, &TFmain::EinerClick);
    RollAndEnter({4, 4, 4, 2, 6}, &TFmain::ViererClick);
    SetRandomSource({});
    QTimer::singleShot(300, Fmain, &TFmain::m_ProfiTippClick);
}

void AnalysisScene() {
    RollAndEnter({1, 1, 1, 4, 5}, &TFmain::EinerClick);
    RollAndEnter({4, 4, 4, 2, 6}, &TFmain::ViererClick);
    RollAndEnter({2, 3, 4, 5, 1}, &TFmain::GrStrClick);
    // Four sixes: held, then five of a kind wasted on the chance.
    ScriptDraws({0, 1, 5, 5, 5, 5, 1, 5, 0, 1, 5, 5});
    Fmain->b_startClick();
    for (void (TFmain::*hold)() :
         {&TFmain::W1Click, &TFmain::W2Click, &TFmain::W3Click, &TFmain::W4Click})
        (Fmain->*hold)();
    Fmain->b_startClick();
    Fmain->ChanceClick();
    RollAndEnter({3, 3, 3, 5, 5}, &TFmain::FullhouseClick);
    RollAndEnter({6, 6, 2, 3, 1}, &TFmain::PaarClick);
    RollAndEnter({5, 5, 5, 2, 2}, &TFmain::FunferClick);
    SetRandomSource({});
    QTimer::singleShot(300, Fmain, &TFmain::m_SpielanalyseClick);
}

// A large straight: Sammy's line wraps; the focus is put where Tab would take it.
void KeyboardScene(const char* focus)
{
    RollAndEnter({1, 1, 1, 4, 5}, &TFmain::EinerClick);
    ScriptDraws({0, 1, 1, 2, 3, 4, 5, 5});
    Fmain->b_startClick();
    Fmain->W2Click();
    SetRandomSource({});
    QTimer::singleShot(300, [focus] {
        Fmain->activateWindow();
        if (auto* control = Fmain->findChild<QWidget*>(QString::fromLatin1(focus)))
            control->setFocus(Qt::TabFocusReason);
    });
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(quintra);
    TApplication app(argc, argv);
    CreateForms();
    const char* scene = argc > 1 ? argv[1] : "fresh";
    if (std::strcmp(scene, "fullhouse") == 0) FullHouseScene();
    if (std::strcmp(scene, "cheat") == 0) CheatScene();
    if (std::strcmp(scene, "hint") == 0) HintScene();
    if (std::strcmp(scene, "hintstart") == 0) HintStartScene();
    if (std::strcmp(scene, "analysis") == 0) AnalysisScene();
    if (std::strcmp(scene, "keyboard") == 0) KeyboardScene("GrStr");
    if (std::strcmp(scene, "die") == 0) KeyboardScene("W3");
    if (std::strcmp(scene, "namebox") == 0) {
        Fmain->findChild<QLineEdit*>(QStringLiteral("GesPunkte"))->setText(QStringLiteral("250"));
        QTimer::singleShot(300, Fmain, &TFmain::FinishGame);
    }
    if (std::strcmp(scene, "rules") == 0)
        QTimer::singleShot(300, Fmain, &TFmain::m_SpielregelnClick);
    if (std::strcmp(scene, "about") == 0)
        QTimer::singleShot(0, [] { Fmain->m_aboutClick(); });
    else if (std::strcmp(scene, "highscores") == 0)
        QTimer::singleShot(0, [] { Fmain->m_BestenlisteClick(); });
    else if (std::strcmp(scene, "settings") == 0)
        QTimer::singleShot(0, [] { Fmain->m_EinstellungenClick(); });
    else
        Fmain->show();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}
