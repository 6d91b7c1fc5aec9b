// Opens the main window in a prepared scene, for screenshots of the game.
//   quintra_scene fresh       a new game, as the program starts
//   quintra_scene fullhouse   a full house rolled, three dice held, a few entries made
#include "game/umain.h"
#include "platform/application.h"
#include "platform/random.h"

#include <QLineEdit>
#include <cstring>
#include <deque>

namespace {

void ScriptDraws(std::deque<int> draws)
{
    SetRandomSource([draws](int n) mutable {
        if (draws.empty()) return n > 1 ? n - 1 : 0;
        const int value = draws.front();
        draws.pop_front();
        return value;
    });
}

void RollAndEnter(const std::deque<int>& dice, void (TFmain::*entry)())
{
    std::deque<int> draws = {0, 1};
    for (int value : dice) draws.push_back(value - 1);
    draws.push_back(5);
    ScriptDraws(draws);
    Fmain->b_startClick();
    (Fmain->*entry)();
}

void FullHouseScene()
{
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

} // namespace

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(quintra);
    TApplication app(argc, argv);
    CreateForms();
    if (argc > 1 && std::strcmp(argv[1], "fullhouse") == 0) FullHouseScene();
    Fmain->show();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}
