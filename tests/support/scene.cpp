// Opens the main window in a prepared scene, for screenshots of the game.
//   quintra_scene fresh       a new game, as the program starts
//   quintra_scene fullhouse   a full house rolled, three dice held, a few entries made
//   quintra_scene quintra     five sixes: Sammy's longest line, wrapped between words
//   quintra_scene entered     a full house entered: its tips stay lit until the next roll
//   quintra_scene cheat       cheat mode switched on after the second roll, rolled on since
//   quintra_scene about       the About box over the game
//   quintra_scene hint        four sixes rolled, the Profi-Tipp open
//   quintra_scene hintstart   two turns played, the Profi-Tipp open before the next roll
//   quintra_scene analysis    seven turns played, the Spielanalyse open
//   quintra_scene keyboard    a large straight rolled, die 2 held by key, the focus on its field
//   quintra_scene die         the same roll, the focus on die 3
//   quintra_scene rules       the rules window over the game
//   quintra_scene namebox     a total of 250 at the end of a game: the name box
//   quintra_scene highscores  the top ten over the game
//   quintra_scene topten      a game ends at place 6: the top ten with the new line
//   quintra_scene settings    the settings dialog over the game
//   quintra_scene statistics  the statistics of 400 games played and judged (a history of its own)
//   quintra_scene skill       the same, on the page of skill and luck
#include "analysis/gamerecord.h"
#include "game/umain.h"
#include "history/historydatabase.h"
#include "platform/application.h"
#include "platform/random.h"
#include "records/unituser.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <deque>
#include <random>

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

// Five sixes: Sammy's longest line, wrapped between words.
void QuintraScene() {
    ScriptDraws({0, 2, 5, 5, 5, 5, 5, 5});
    Fmain->b_startClick();
    SetRandomSource({});
}

// A full house entered: its tips stay lit until the next roll.
void EnteredScene() {
    RollAndEnter({3, 3, 3, 6, 6}, &TFmain::FullhouseClick);
    SetRandomSource({});
}

// A top ten of earlier games, and the game of the full house ended so that
// its total comes sixth: the name box is answered, the list shows the new line.
void TopTenScene() {
    FullHouseScene();
    const int total = Fmain->findChild<QLineEdit*>(QStringLiteral("GesPunkte"))->text().toInt();
    const struct {
        const char* name;
        int above;
        const char* date;
    } earlier[] = {
        {"Marie", 96, "03.11.2026"}, {"Jonas", 71, "28.11.2026"}, {"Lena", 52, "14.10.2026"},
        {"Marie", 33, "01.12.2026"}, {"Paul", 9, "07.12.2026"},   {"Jonas", -6, "19.09.2026"},
        {"Lena", -18, "22.11.2026"}, {"Paul", -27, "30.10.2026"}, {"Marie", -41, "15.08.2026"}};
    for (std::size_t place = 0; place < std::size(earlier); ++place)
        HighScores[place] = {QString::fromUtf8(earlier[place].name), total + earlier[place].above,
                             QString::fromLatin1(earlier[place].date)};
    HighScores[9] = {QStringLiteral("Unbekannt"), 0, QStringLiteral("01.01.2002")};
    QTimer::singleShot(600, [] {
        if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            box->setTextValue(QStringLiteral("Sammy"));
            box->accept();
        }
    });
    QTimer::singleShot(300, Fmain, &TFmain::FinishGame);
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
void KeyboardScene(const char* focus) {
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

// A player who holds the most frequent value and enters the roll where it
// scores most.
GameRecord GeneratedGame(std::mt19937& random) {
    Game game;
    game.NewGame();
    const auto draw = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
    const PointValues values;
    while (!game.IsOver()) {
        game.Roll(draw, values);
        while (game.CanRoll()) {
            const auto counts = CountValues(game.State().Dice);
            const int most = static_cast<int>(std::max_element(counts.rbegin(), counts.rend() - 1) -
                                              counts.rbegin());
            const int value = 6 - most;
            for (int die = 1; die <= DiceCount; ++die)
                if ((game.State().Dice[die - 1] == value) != game.IsHeld(die)) game.ToggleHold(die);
            game.Roll(draw, values);
        }
        int best = 0;
        std::int32_t bestPoints = -1;
        for (int place = 1; place <= CategoryCount; ++place) {
            if (!game.CanEnter(place)) continue;
            std::int32_t points = ScoreCategory(place, game.State().Dice, values);
            if (place == Chance) points -= 15; // the chance kept for a bad roll
            if (points > bestPoints) bestPoints = points, best = place;
        }
        game.Enter(best, values);
    }
    return game.Record();
}

// Games played through the model, each judged against perfect play as the
// game judges it, so that the figures add up as they do in play.
void FillHistory() {
    HistoryDatabase db;
    if (db.Open() != HistoryDatabase::Status::Ready) return;
    const std::optional<solver::Solution> table = solver::Solve(PointValues{});
    std::mt19937 random(25);
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    constexpr int Count = 400;
    for (int i = 0; i < Count; ++i) {
        const GameRecord record = GeneratedGame(random);
        const bool cheat = i % 40 == 17;
        StoredGame game =
            Summarise(record, CardAfter(record), cheat, i % 25 != 3, now - (Count - i) * 5400);
        if (table && game.finished) {
            const GameReview review = ReviewGame(*table, record, CardAfter(record));
            game.lossCents = review.skillLossCents;
            game.luckCents = review.luckCents;
        }
        db.Add(game, record);
    }
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(quintra);
    const char* scene = argc > 1 ? argv[1] : "fresh";
    const bool statistics =
        std::strcmp(scene, "statistics") == 0 || std::strcmp(scene, "skill") == 0;
    // Settings, list and history of their own: a scene neither reads the
    // player's nor leaves a game in them.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    TApplication app(argc, argv);
    if (statistics) FillHistory();
    CreateForms();
    if (std::strcmp(scene, "fullhouse") == 0) FullHouseScene();
    if (std::strcmp(scene, "cheat") == 0) CheatScene();
    if (std::strcmp(scene, "quintra") == 0) QuintraScene();
    if (std::strcmp(scene, "entered") == 0) EnteredScene();
    if (std::strcmp(scene, "hint") == 0) HintScene();
    if (std::strcmp(scene, "hintstart") == 0) HintStartScene();
    if (std::strcmp(scene, "analysis") == 0) AnalysisScene();
    if (std::strcmp(scene, "keyboard") == 0) KeyboardScene("GrStr");
    if (std::strcmp(scene, "die") == 0) KeyboardScene("W3");
    if (std::strcmp(scene, "namebox") == 0) {
        Fmain->findChild<QLineEdit*>(QStringLiteral("GesPunkte"))->setText(QStringLiteral("250"));
        QTimer::singleShot(300, Fmain, &TFmain::FinishGame);
    }
    if (std::strcmp(scene, "topten") == 0) TopTenScene();
    if (std::strcmp(scene, "rules") == 0)
        QTimer::singleShot(300, Fmain, &TFmain::m_SpielregelnClick);
    if (std::strcmp(scene, "about") == 0)
        QTimer::singleShot(0, [] { Fmain->m_aboutClick(); });
    else if (std::strcmp(scene, "highscores") == 0)
        QTimer::singleShot(0, [] { Fmain->m_BestenlisteClick(); });
    else if (std::strcmp(scene, "settings") == 0)
        QTimer::singleShot(0, [] { Fmain->m_EinstellungenClick(); });
    else if (statistics) {
        if (std::strcmp(scene, "skill") == 0)
            QTimer::singleShot(200, [] {
                if (auto* pages = qApp->activeModalWidget()->findChild<QTabWidget*>("p_seiten"))
                    pages->setCurrentIndex(3);
            });
        QTimer::singleShot(0, [] { Fmain->m_StatistikClick(); });
    }
    if (!statistics) Fmain->show();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}
