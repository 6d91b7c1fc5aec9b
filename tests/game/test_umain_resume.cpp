// A game left in play (the window closed, the program killed) is continued by
// "Spiel fortsetzen" exactly where it stood: every control and the model as
// they were, at every point of a turn; the start itself shows a fresh game.
#include "recordsfixture.h"

#include "history/history.h"
#include "history/historydatabase.h"
#include "rules/moves.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The folder of the default history database; removing it wipes any game left in play.
QDir HistoryFolder() {
    return QFileInfo(HistoryDatabase::DefaultFileName()).absoluteDir();
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts and ends without a history folder, so no game from another test can be offered.
// Restart rebuilds the forms over the same store and history. Snapshot turns the window and the
// game model into sorted lines, and ExpectContinuedAsLeft compares the lines from before a restart
// with those after resuming.
class ResumeTest : public RecordsTest {
protected:
    void SetUp() override {
        // Removed before the base SetUp creates the forms, so the first start finds nothing to
        // offer.
        HistoryFolder().removeRecursively();
        RecordsTest::SetUp();
    }
    void TearDown() override {
        RecordsTest::TearDown();
        HistoryFolder().removeRecursively();
    }

    QAction* Resume() { return Action("m_Spielfortsetzen"); }
    History* TheHistory() { return window->findChild<History*>("History"); }

    // The program ends (`close`: as its close box does; else as by a kill, with
    // what was handed to the history written) and starts again.
    void Restart(bool close = true) {
        // Without the close, the forms are torn down without their close handling, as a kill would
        // leave things.
        if (close) window->close();
        DestroyForms();
        CreateForms();
        window = Fmain;
    }
    // Waits until the start has looked for a game left and offers it.
    bool Offered() {
        // The start looks for a game left after it has begun, so this polls for up to 5 seconds
        // until the resume command is enabled.
        return QTest::qWaitFor([this] { return Resume()->isEnabled(); }, 5000);
    }

    // Every control by name: shown or not, its text, picture, colour, whether
    // it can be used and what a screen reader calls it; every command; and the
    // model: the turn, the card, cheat mode, each move and the points in force.
    QStringList Snapshot() {
        QStringList lines;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            // The line a screen reader hears last says that the game goes on.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
                name == QStringLiteral("Ansagezeile"))
                continue;
            QString line = QStringLiteral("%1 %2 %3 %4")
                               .arg(name, control->isHidden() ? "hidden" : "shown",
                                    control->isEnabled() ? "enabled" : "disabled",
                                    control->palette().color(QPalette::Window).name());
            if (auto* label = qobject_cast<QLabel*>(control)) {
                line += " text=" + label->text();
                const QImage image =
                    label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                // The picture is compared by the MD5 of its ARGB32 pixels, so equal images give
                // equal lines even when the pixmaps are different objects.
                if (!image.isNull())
                    line += " picture=" +
                            QCryptographicHash::hash(
                                QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                           image.sizeInBytes()),
                                QCryptographicHash::Md5)
                                .toHex();
            }
            if (auto* field = qobject_cast<QLineEdit*>(control)) line += " text=" + field->text();
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                line += " text=" + button->text();
            if (QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control)) {
                line += " name=" + access->text(QAccessible::Name);
                line += access->state().checked ? " checked" : "";
            }
            lines << line;
        }
        for (QAction* action : window->findChildren<QAction*>())
            lines << QStringLiteral("action %1 %2 %3 %4 %5")
                         .arg(action->objectName(), action->text(),
                              action->isChecked() ? "checked" : "-",
                              action->isEnabled() ? "enabled" : "disabled",
                              action->isVisible() ? "visible" : "invisible");
        const Game& game = window->CurrentGame();
        QString model = QStringLiteral("model roll=%1 cheat=%2 dice=")
                            .arg(game.State().RollCount)
                            .arg(game.CheatMode());
        // Held dice carry a "*" after their face, and each card slot is written as taken:points.
        for (int i = 1; i <= DiceCount; ++i)
            model += QStringLiteral("%1%2 ")
                         .arg(game.State().Dice[i - 1])
                         .arg(game.IsHeld(i) ? "*" : "");
        for (int place = 1; place <= CategoryCount; ++place)
            model += QStringLiteral("%1:%2 ")
                         .arg(game.State().Card.Slot(place).Taken)
                         .arg(game.State().Card.Slot(place).Points);
        model += QStringLiteral("bonus=%1 decisions=%2 moves=%3 points=%4")
                     .arg(game.State().Card.Bonus)
                     .arg(game.Record().decisions.size())
                     .arg(QString::fromStdString(MovesText(game.Moves())))
                     .arg(window->CurrentPoints().quintra);
        lines << model;
        // Sorted, so the order in which findChildren returns widgets and actions does not matter.
        lines.sort();
        return lines;
    }

    // Leaves the game here, starts again and continues it: all is as it was.
    void ExpectContinuedAsLeft(const char* where, bool close = true) {
        SCOPED_TRACE(where);
        const QStringList before = Snapshot();
        Restart(close);
        // Before the player resumes, the start shows a fresh game: the first try, the greeting and
        // a total of 0.
        EXPECT_EQ(Text("Versuch1"), "1. Versuch");
        EXPECT_EQ(Text("SamTalk"), "Hallo");
        ASSERT_TRUE(Offered());
        // The start still shows the fresh game until the player asks.
        EXPECT_EQ(Text("GesPunkte"), "0");
        Resume()->trigger();
        const QStringList after = Snapshot();
        const Game& game = window->CurrentGame();
        const auto taken =
            std::count_if(game.State().Card.Slots.begin(), game.State().Card.Slots.end(),
                          [](const CategorySlot& slot) { return slot.Taken; });
        // The round is the number of taken slots plus one, and the try is the roll count, but at
        // least 1. Right after the Dreier entry, one slot is taken and no roll has been made,
        // which gives "Runde 2 von 14, 1. Versuch".
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Control("Ansagezeile"))
                      ->text(QAccessible::Name)
                      .toStdString(),
                  QStringLiteral("Spiel fortgesetzt: Runde %1 von 14, %2. Versuch, "
                                 "Gesamtpunkte %3.")
                      .arg(taken + 1)
                      .arg(std::max<int>(game.State().RollCount, 1))
                      .arg(Text("GesPunkte"))
                      .toStdString());
        // Compared line by line, with the shorter list padded by empty strings, so a failure names
        // only the lines that differ.
        for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
            const QString a = i < before.size() ? before[i] : QString();
            const QString b = i < after.size() ? after[i] : QString();
            EXPECT_EQ(a.toStdString(), b.toStdString());
        }
        EXPECT_FALSE(Resume()->isEnabled());
    }
};

TEST_F(ResumeTest, AGameLeftIsContinuedAsItStoodAtEveryPointOfATurn) {
    // The fresh game has nothing to leave.
    Restart();
    EXPECT_FALSE(Resume()->isEnabled());
    EXPECT_FALSE(TheHistory()->MayHaveLeft());

    Roll({2, 3, 3, 5, 6}, 0, 0, 1);
    ExpectContinuedAsLeft("after the first roll");
    Click(Control("W2"));
    Click(Control("R3"));
    Click(Control("W5"));
    ExpectContinuedAsLeft("after holds");
    Roll({3, 1}, 1, 3, 9);
    // false restarts without the close, so the resumed state can only come from what the history
    // had already been given.
    ExpectContinuedAsLeft("after the second roll, killed", false);
    Click(Control("W5"));
    ExpectContinuedAsLeft("after a die freed");
    Roll({2, 3, 4}, 2, 1, 4);
    ExpectContinuedAsLeft("after the third roll");
    RefusedRoll();
    ExpectContinuedAsLeft("after a refused roll put the tips out");
    Enter("Dreier");
    ExpectContinuedAsLeft("after an entry, before the next roll");

    SetCheatMode(true);
    Roll({6, 6, 6, 6, 6});
    ExpectContinuedAsLeft("in cheat mode, killed", false);
    Roll({1, 2, 3, 4, 5});
    Roll({1, 2, 3, 4, 5});
    {
        // The draw for Sammy's remark is scripted, so the remark shown before and after the
        // restart is the same.
        ScriptedDraws remark;
        remark.Add({7});
        Click(Control("p_Sammy"));
    }
    ExpectContinuedAsLeft("after free rolls and a word from Sammy");
    Enter("GrStr");
    SetCheatMode(false);
    ExpectContinuedAsLeft("cheat mode switched off between turns");

    const struct {
        std::vector<int> dice;
        const char* category;
    } turns[] = {{{1, 1, 1, 4, 5}, "Einer"},       {{2, 2, 2, 2, 5}, "Zweier"},
                 {{4, 4, 4, 1, 1}, "Vierer"},      {{5, 5, 1, 1, 2}, "Funfer"},
                 {{6, 6, 6, 1, 1}, "Sechser"},     {{2, 2, 3, 3, 4}, "Paar"},
                 {{5, 5, 5, 2, 1}, "DreierPasch"}, {{1, 2, 3, 4, 6}, "ViererPasch"},
                 {{1, 2, 3, 4, 6}, "Fullhouse"},   {{1, 1, 2, 2, 6}, "KlStr"},
                 {{1, 1, 1, 1, 1}, "Quintra"}};
    // Eleven more categories are entered. With Dreier and GrStr already taken, only Chance is
    // left.
    for (const auto& turn : turns) {
        Roll(turn.dice);
        Enter(turn.category);
    }
    ExpectContinuedAsLeft("before the last turn");
    Roll({6, 6, 6, 6, 5});
    ExpectContinuedAsLeft("the last turn rolled, killed", false);
    {
        // Its last entry made in normal mode, the game enters the list.
        ModalAnswers answers;
        answers.Then(ModalAnswers::Type("Spielerin")).Then(ModalAnswers::Close());
        Enter("Chance");
    }
    EXPECT_EQ(Text("GesPunkte"), "241");

    // A full card is not offered, and the game is one game in the history.
    Restart();
    EXPECT_FALSE(TheHistory()->MayHaveLeft());
    // Gives the start time to look for a game left before the check that nothing is offered.
    QTest::qWait(50);
    EXPECT_FALSE(Resume()->isEnabled());
    HistoryDatabase db(HistoryDatabase::DefaultFileName());
    ASSERT_EQ(db.Open(true), HistoryDatabase::Status::Ready);
    const auto games = db.Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_TRUE(games[0].finished);
    // Marked as cheat because cheat mode was on for part of the game, even though its last entry,
    // made in normal mode, entered the list.
    EXPECT_TRUE(games[0].cheat);
    EXPECT_EQ(games[0].total, 241);
    const auto record = db.Record(games[0].id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->decisions.size(), 18u);
    EXPECT_EQ(HighScores[0].Score, 241);
}

TEST_F(ResumeTest, TheGameKeepsItsOwnPointsAndSaysSoOnce) {
    Roll({5, 5, 5, 5, 5});
    Restart();
    GameSettings.Points.quintra = 50;
    GameSettings.Points.bonus = 40;
    SaveSettings();
    Restart(false);
    ASSERT_TRUE(Offered());
    // Before resuming, the fresh game shows the bonus from the settings just saved.
    EXPECT_EQ(Text("l_Bonus_Text"), "(40 Punkte)");
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        Resume()->trigger();
        ASSERT_EQ(answers.Shown().size(), 1u);
        // The resumed game keeps the points it was started with, 75 and 25, and says so in a
        // single message.
        EXPECT_TRUE(answers.Shown()[0].text.contains("Quintra 75, Bonus 25"))
            << answers.Shown()[0].text.toStdString();
    }
    EXPECT_EQ(Text("l_Bonus_Text"), "(25 Punkte)");
    Enter("Quintra");
    EXPECT_EQ(Text("Quintra"), "75");
    // A new game plays by the settings again.
    Click(Control("b_neues_spiel"));
    EXPECT_EQ(Text("l_Bonus_Text"), "(40 Punkte)");
    Roll({5, 5, 5, 5, 5});
    Enter("Quintra");
    EXPECT_EQ(Text("Quintra"), "50");
}

TEST_F(ResumeTest, PlayingTheFreshGameOrANewGameGivesTheGameLeftUp) {
    const struct {
        const char* name;
        int instead;        // 0: a roll, 1: a new game, 2: the game given up
        bool freshGameLeft; // the fresh game, rolled, is the one left next
    } cases[] = {{"a roll", 0, true}, {"a new game", 1, false}, {"the game given up", 2, false}};
    // Each case leaves a game with a Chance of 30 and one roll, killed mid-turn, and then does
    // something other than resume. Only a roll on the fresh game makes that game the next one
    // left. In every case the history keeps the earlier game as one unfinished game with total 30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryFolder().removeRecursively();
        Restart();
        Roll({6, 6, 6, 6, 6});
        Enter("Chance");
        Roll({1, 1, 1, 1, 1});
        Restart(false);
        ASSERT_TRUE(Offered());
        if (c.instead == 0) Roll({1, 2, 3, 4, 6});
        if (c.instead == 1) Click(Control("b_neues_spiel"));
        if (c.instead == 2) {
            // Giving up the fresh game at 0 points shows the no-place message and then the list.
            ModalAnswers answers; // no place for 0 points, and the list
            answers.Then(ModalAnswers::Ok()).Then(ModalAnswers::Close());
            Action("m_Spielabbrechen")->trigger();
        }
        EXPECT_FALSE(Resume()->isEnabled());
        Restart();
        if (c.freshGameLeft) {
            ASSERT_TRUE(Offered());
            Resume()->trigger();
            EXPECT_EQ(Faces(), (std::vector<int>{1, 2, 3, 4, 6}));
            EXPECT_EQ(Text("GesPunkte"), "0");
        } else {
            // Gives the start time to offer a game before the check that none is offered.
            QTest::qWait(100);
            EXPECT_FALSE(Resume()->isEnabled()) << "offered again";
        }
        HistoryDatabase db(HistoryDatabase::DefaultFileName());
        ASSERT_EQ(db.Open(true), HistoryDatabase::Status::Ready);
        const auto games = db.Games();
        ASSERT_EQ(games.size(), 1u); // the game left, given up
        EXPECT_FALSE(games[0].finished);
        EXPECT_EQ(games[0].total, 30);
    }
}

TEST_F(ResumeTest, AGameLeftThatCannotBeReadIsToldOnceAndTheFileStaysAsItWas) {
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"moves that are no text of moves", "UPDATE game_in_play SET moves = 'p1 r99999'"},
        {"moves the game refuses", "UPDATE game_in_play SET moves = moves || ' e13 e13'"},
        {"a scene that is none", "UPDATE game_in_play SET scene = 'Sammy'"},
        {"moves of another type", "UPDATE game_in_play SET moves = x'00ff'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryFolder().removeRecursively();
        Restart();
        Roll({6, 6, 6, 6, 6});
        Enter("Chance");
        Roll({1, 1, 1, 1, 1});
        Restart();
        const QString file = HistoryDatabase::DefaultFileName();
        {
            // A separately named connection writes the damage outside the program's own access.
            // The block destroys db and query before removeDatabase, which Qt requires.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "damage");
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QString::fromLatin1(c.sql)));
            // The checkpoint folds the write-ahead log into the main file, so the bytes read next
            // hold the whole damaged content.
            ASSERT_TRUE(query.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        QSqlDatabase::removeDatabase("damage");
        const QByteArray before = Bytes(file);
        {
            // The answer is queued before the restart because the message appears while the start
            // looks for the game.
            ModalAnswers answers;
            answers.Then(ModalAnswers::Ok());
            Restart(false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.Shown().empty(); }, 5000));
            EXPECT_TRUE(answers.Shown()[0].text.contains("kann nicht fortgesetzt werden"))
                << answers.Shown()[0].text.toStdString();
        }
        EXPECT_FALSE(Resume()->isEnabled());
        EXPECT_EQ(Text("Versuch1"), "1. Versuch");
        // Unchanged bytes show that failing to read the game wrote nothing to the file.
        EXPECT_EQ(Bytes(file), before);
        // Told once: the next start says nothing.
        Restart(false);
        QTest::qWait(100);
        EXPECT_FALSE(Resume()->isEnabled());
        EXPECT_EQ(Bytes(file), before);
        HistoryDatabase db(file);
        ASSERT_EQ(db.Open(true), HistoryDatabase::Status::Ready);
        // The left game is still there, as one unfinished game.
        ASSERT_EQ(db.Games().size(), 1u);
        EXPECT_FALSE(db.Games()[0].finished);
    }
}

} // namespace
