// The main window's part in the history of every game: the game end hands each
// game over, finished or given up, and the menu opens the statistics.

#include "umain.h"

#include "ui_umain.h"

#include "analysis/advisor.h"
#include "analysis/solverservice.h"
#include "game/announcer.h"
#include "history/history.h"
#include "history/ustatistik.h"

#include "platform/dialogs.h"
#include "records/unituser.h"

#include <QDir>
#include <QLabel>
#include <algorithm>

void TFmain::SetUpHistory() {
    history = new History(Solver, this);
    history->setObjectName(QStringLiteral("History"));
    auto* statistics = new QAction(tr("&Statistik …"), this);
    statistics->setObjectName(QStringLiteral("m_Statistik"));
    statistics->setShortcut(QKeySequence(Qt::Key_F7));
    ui->Datei1->insertAction(ui->N1, statistics);
    connect(statistics, &QAction::triggered, this, &TFmain::m_StatistikClick);

    m_Spielfortsetzen = new QAction(tr("Spiel &fortsetzen"), this);
    m_Spielfortsetzen->setObjectName(QStringLiteral("m_Spielfortsetzen"));
    m_Spielfortsetzen->setShortcut(QKeySequence(Qt::Key_F3));
    m_Spielfortsetzen->setEnabled(false);
    ui->Datei1->insertAction(ui->m_Spielabbrechen, m_Spielfortsetzen);
    connect(m_Spielfortsetzen, &QAction::triggered, this, &TFmain::m_SpielfortsetzenClick);
}

// A game is kept once: when its card is full, or when it is given up with
// something played (a new game, the close).
void TFmain::KeepGame() {
    if (gameKept) return;
    gameKept = true;
    history->Keep(game.Record(), game.State().Card, Cheated(), game.IsOver());
}

// Its row counts as given up meanwhile, as a game given up at the close always did.
void TFmain::LeaveGame() {
    if (!history->InPlay()) KeepGame();
}

bool TFmain::Cheated() const {
    const auto& decisions = game.Record().decisions;
    return game.CheatMode() || std::any_of(decisions.begin(), decisions.end(),
                                           [](const Decision& d) { return d.freeRoll; });
}

// ---------------------------------------------------------------- the game in play kept

namespace {
struct Scene {
    int picture = 3;
    std::array<bool, CategoryCount> marks{};
    QString line;
};

std::optional<Scene> ReadScene(const std::string& text) {
    const QString scene = QString::fromStdString(text);
    const QStringList parts = scene.split(u';');
    if (parts.size() < 3 || parts[0].size() != 1 || parts[1].size() != CategoryCount)
        return std::nullopt;
    Scene read;
    read.picture = parts[0][0].digitValue();
    if (read.picture < 1 || read.picture > 4) return std::nullopt;
    for (int place = 0; place < CategoryCount; ++place) {
        const QChar mark = parts[1][place];
        if (mark != u'0' && mark != u'1') return std::nullopt;
        read.marks[static_cast<std::size_t>(place)] = mark == u'1';
    }
    read.line = scene.section(u';', 2); // the line may hold semicolons itself
    return read;
}

bool Rolled(const Game& game) {
    const auto& moves = game.Moves();
    return std::any_of(moves.begin(), moves.end(),
                       [](const Move& move) { return move.kind == Move::Kind::Roll; });
}
} // namespace

// A game is kept from its first roll on: cheat mode switched before it is no
// game yet, and keeping it would give up the game left.
void TFmain::NoteMove() {
    if (!Rolled(game) || game.IsOver()) return; // the end keeps a full card
    LapseLeftOffer(true);
    history->KeepMove(game, Cheated(), SceneText().toStdString());
}

// Sammy's picture, the tips lit and his line: "2;00100000000001;Drei Vieren".
QString TFmain::SceneText() const {
    const std::array<QLabel*, 4> pictures = {ui->Sam1, ui->Sam2, ui->Sam3, ui->Sam4};
    int shown = 3;
    for (int p = 1; p <= 4; ++p)
        if (!pictures[static_cast<std::size_t>(p - 1)]->isHidden()) shown = p;
    QString lit;
    for (bool mark : marks)
        lit += mark ? u'1' : u'0';
    return QStringLiteral("%1;%2;%3").arg(shown).arg(lit, ui->SamTalk->text());
}

bool TFmain::ShowScene(const std::string& scene) {
    const auto shown = ReadScene(scene);
    if (!shown) return false;
    marks = shown->marks;
    const std::array<QLabel*, 4> pictures = {ui->Sam1, ui->Sam2, ui->Sam3, ui->Sam4};
    for (int p = 1; p <= 4; ++p)
        pictures[static_cast<std::size_t>(p - 1)]->setVisible(p == shown->picture);
    SetSamTalk(shown->line);
    return true;
}

// Whether a game was left needs no look into the history unless the mark
// beside it says so; the look itself runs on the history's reading thread.
void TFmain::LookForLeftGame() {
    if (!history->MayHaveLeft()) return;
    leftOffer = LeftOffer::Pending;
    history->ReadLeft(
        this, [this](HistoryLeft found, const LeftGameRow& row) { OfferLeftGame(found, row); });
}

void TFmain::OfferLeftGame(HistoryLeft found, const LeftGameRow& row) {
    if (leftOffer != LeftOffer::Pending) return; // the fresh game is played already
    leftOffer = LeftOffer::None;
    if (found == HistoryLeft::None) return;
    std::optional<Game> left;
    if (found == HistoryLeft::Found) {
        if (const auto moves = MovesFromText(row.moves)) left = ReplayMoves(*moves);
    }
    if (!left || !ReadScene(row.scene) || left->Moves().empty()) {
        // The rows stay as they are, counted as given up; the player hears of it once.
        history->ForgetLeft();
        ShowMessage(tr("Das zuletzt angefangene Spiel kann nicht fortgesetzt werden: sein "
                       "Verlauf in der Spielchronik %1 lässt sich nicht lesen. Es zählt als "
                       "abgebrochen.")
                        .arg(QDir::toNativeSeparators(history->FileName())));
        return;
    }
    if (left->IsOver()) return; // a full card has had its end
    leftGame = std::move(left);
    leftRow = row;
    leftOffer = LeftOffer::Offered;
    m_Spielfortsetzen->setEnabled(true);
    // Heard only: the screen shows the fresh game until the player asks.
    Say(tr("Das zuletzt angefangene Spiel lässt sich mit %1 fortsetzen.")
            .arg(m_Spielfortsetzen->shortcut().toString(QKeySequence::NativeText)));
}

void TFmain::LapseLeftOffer(bool played) {
    if (leftOffer == LeftOffer::None) return;
    // Played, the fresh game takes the place of the game left in the file.
    if (!played) history->DropLeft();
    leftOffer = LeftOffer::None;
    leftGame.reset();
    m_Spielfortsetzen->setEnabled(false);
}

void TFmain::m_SpielfortsetzenClick() {
    if (leftOffer != LeftOffer::Offered || !leftGame || Rolled(game)) return;
    game = *leftGame;
    gameKept = false;
    history->ContinueLeft(leftRow);
    leftOffer = LeftOffer::None;
    m_Spielfortsetzen->setEnabled(false);
    const Move& valued =
        *std::find_if(game.Moves().rbegin(), game.Moves().rend(), [](const Move& m) {
            return m.kind == Move::Kind::Roll || m.kind == Move::Kind::Enter;
        });
    const bool ownPoints = valued.values != GameSettings.Points;
    gamePoints.reset();
    if (ownPoints) gamePoints = valued.values;
    ShowScene(leftRow.scene);
    leftGame.reset();
    ApplyBonusLabel();
    Draw();
    SayChanges();
    int taken = 0;
    for (const CategorySlot& slot : game.State().Card.Slots)
        taken += slot.Taken;
    const QString resumed = tr("Spiel fortgesetzt: Runde %1 von %2, %3. Versuch, Gesamtpunkte %4.")
                                .arg(taken + 1)
                                .arg(CategoryCount)
                                .arg(std::max<int>(game.State().RollCount, 1))
                                .arg(game.Totals().grandTotal);
    Say(ownPoints ? resumed + QLatin1Char(' ') + OwnPointsWords() : resumed);
    RequestSolve();
    if (ownPoints) ShowMessage(OwnPointsWords());
}

QString TFmain::OwnPointsWords() const {
    const PointValues& v = *gamePoints;
    return tr("Dieses Spiel wurde mit anderen Punktwerten begonnen, als die Einstellungen jetzt "
              "nennen, und wird mit seinen eigenen zu Ende gespielt: Quintra %1, Bonus %2, "
              "Kleine Straße %3, Große Straße %4, Fullhouse %5.")
        .arg(v.quintra)
        .arg(v.bonus)
        .arg(v.smallStraight)
        .arg(v.largeStraight)
        .arg(v.fullHouse);
}

void TFmain::m_StatistikClick() {
    StatisticsHooks hooks;
    hooks.perfectExpectation = [this]() -> std::optional<double> {
        const auto solution = Solver->Solution(CurrentPoints());
        if (!solution) return std::nullopt;
        return solver::ExpectedFinalTotal(*solution, ScoreCard{});
    };
    hooks.showAnalysis = [this](const GameRecord& record, const ScoreCard& card) {
        advisor->ShowReview(record, card);
    };
    hooks.announce = [this](const QString& text) { announcer->Say(text); };
    TFStatistik window(history, std::move(hooks), this);
    window.Reload();
    // The expectation of perfect play, and the reviews, once the table is there.
    connect(Solver, &SolverService::ready, &window, &TFStatistik::Reload);
    history->ReviewWaiting();
    window.exec();
}
