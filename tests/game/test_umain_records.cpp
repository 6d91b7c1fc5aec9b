/*
 * Drives the main window through game ends and checks the high-score list, the history and the
 * settings store. GameEndTest builds on the records fixture: SetTotal starts a game whose card
 * totals a chosen number, and Finish ends it while a ModalAnswers script answers each dialog in
 * turn and logs what was shown, with the sounds fired through the OnPlay hooks in between. The
 * tests then compare that log, the in-memory HighScores and, after a restart, a signal or a failed
 * write, the settings file on disk. The last test checks when a changed setting reaches the store.
 */
#include "recordsfixture.h"

#include "components/UWave.h"
#include "game/announcer.h"
#include "history/history.h"
#include "history/historydatabase.h"
#include "platform/termination.h"

#include <QDate>
#include <QLocale>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <csignal>

namespace {

class GameEndTest : public RecordsTest {
protected:
    // A new game whose card totals the given points: one quintra worth them.
    void SetTotal(const QString& total) {
        window->m_NeuesSpielClick();
        GameSettings.Points.quintra = total.toInt();
        // Five equal dice make a Quintra, so the card total is exactly the points just set; the
        // ASSERT_EQ stops the test if it is not.
        Roll({2, 2, 2, 2, 2});
        Enter("Quintra");
        ASSERT_EQ(Text("GesPunkte"), total);
    }

    // The game end with the given answers; gives what the player was shown, in
    // order, with the sounds started in between ("Pfiff1", "Tada1").
    QStringList Finish(std::initializer_list<ModalAnswers::Answer> replies) {
        QStringList events;
        // The hook captures events by reference, so both hooks are set back to nullptr before
        // returning; a sound played later would otherwise write into a list that no longer exists.
        const auto sound = [&events](QObject* wave) { events << wave->objectName(); };
        window->findChild<TWave*>(QStringLiteral("Pfiff1"))->OnPlay = sound;
        FHigh->Tada1->OnPlay = sound;
        {
            // The answers live only for this block around FinishGame, and each reply is used in
            // the order given, one per dialog opened.
            ModalAnswers answers;
            for (const auto& reply : replies)
                answers.Then([&events, reply](QWidget* w) {
                    // The list window is logged by its red-marked places, concatenated: "list
                    // red:2" when only place 2 is marked, "list red:" when none is.
                    if (w == FHigh) {
                        std::vector<int> red = RedLines();
                        QString marks;
                        for (int place : red)
                            marks += QString::number(place);
                        events << QStringLiteral("list red:") + marks;
                    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                        events << box->text();
                    } else if (auto* input = qobject_cast<QInputDialog*>(w)) {
                        events << input->windowTitle() + u'|' + input->labelText() + u'|' +
                                      input->textValue();
                    }
                    // Logging comes before the reply, so the log records each dialog as it first
                    // appeared, before anything was typed.
                    reply(w);
                });
            window->FinishGame();
        }
        window->findChild<TWave*>(QStringLiteral("Pfiff1"))->OnPlay = nullptr;
        FHigh->Tada1->OnPlay = nullptr;
        return events;
    }

    // The starting list: 110 - 10 * place gives 100 at place 1, 90 at place 2, down to 10 at place
    // 10, all under the same name and date.
    static THighScoreEntry Default(int place) {
        return {"Unbekannt", 110 - 10 * place, "01.01.2002"};
    }
};

// Today as the list keeps and shows dates, whatever the desktop's language
// (the build runs these tests under several).
QString Today() {
    // Built by hand with day and month padded to two digits, so 5 March gives "05.03." followed by
    // the year.
    const QDate today = QDate::currentDate();
    return QStringLiteral("%1.%2.%3")
        .arg(today.day(), 2, 10, QChar(u'0'))
        .arg(today.month(), 2, 10, QChar(u'0'))
        .arg(today.year());
}

// A total that does not beat the tenth entry gets this message: a total of 10 only ties the
// default tenth entry of 10 and still gets it.
const QString NoPlace =
    QStringLiteral("Sorry, Du hast leider keinen Platz in der Bestenliste erreicht!");

// 95 lies between the defaults 100 and 90, so it takes place 2. The entries from place 2 to 9 move
// down to places 3 to 10, and the old tenth entry of 10 points drops off.
TEST_F(GameEndTest, ATotalForTheListMovesTheLowerEntriesDownAndAsksForTheName) {
    SetTotal("95");
    const QStringList events = Finish({ModalAnswers::Type("Erika"), ModalAnswers::Close()});
    EXPECT_EQ(events,
              QStringList({"Pfiff1",
                           QString::fromUtf8("Herzlichen Glückwunsch! - 2. Platz|Gib Deinen "
                                             "Namen ein:|Unbekannt"),
                           "Tada1", "list red:2"}))
        << "the whistle first, then the name box, then the list with the new line marked";
    const QString today = Today();
    EXPECT_EQ(HighScores[0], Default(1));
    EXPECT_EQ(HighScores[1], (THighScoreEntry{"Erika", 95, today}));
    // Line(2) is the list's text for place 2, which ends with the date in brackets.
    EXPECT_TRUE(Line(2).endsWith(" [" + today + "]")) << Line(2).toStdString();
    for (int place = 3; place <= 10; ++place)
        EXPECT_EQ(HighScores[static_cast<std::size_t>(place - 1)], Default(place - 1)) << place;
    EXPECT_EQ(FHigh->Tag, 0) << "closing the list cleared the mark";
}

TEST_F(GameEndTest, TheNameBoxCancelledOrOverlongGivesTheStoredName) {
    // The cases run one after another on the same list, so each place depends on the cases before
    // it. 11 only beats the last default of 10 and takes place 10. 101 tops the list, which moves
    // the old 90 to place 3. The new 90 ties it and goes below it, to place 4. A cancelled box
    // keeps the prefilled "Unbekannt", while an empty name typed stays empty. Names longer than 20
    // characters keep their first 20, counted as a reader sees them.
    const struct {
        const char* total;
        ModalAnswers::Answer answer;
        const char* name;
        int place;
    } cases[] = {
        {"11", ModalAnswers::Cancel(), "Unbekannt", 10},
        {"101", ModalAnswers::Type("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"), "ABCDEFGHIJKLMNOPQRST", 1},
        {"90", ModalAnswers::Type(""), "", 4}, // below both older 90s
        {"150", ModalAnswers::Type(QString::fromUtf8("Jürgen, der Zweite")), "Jürgen, der Zweite",
         1},
        // Characters as a reader counts them: 19 letters and an emoji are 20.
        {"160", ModalAnswers::Type(QString::fromUtf8("ABCDEFGHIJKLMNOPQRS\U0001F600")),
         "ABCDEFGHIJKLMNOPQRS\U0001F600", 1},
        {"170", ModalAnswers::Type(QString::fromUtf8("ABCDEFGHIJKLMNOPQRST\U0001F600")),
         "ABCDEFGHIJKLMNOPQRST", 1},
        {"180", ModalAnswers::Type(QString::fromUtf8("ABCDEFGHIJKLMNOPQRSe\u0301x")),
         "ABCDEFGHIJKLMNOPQRSe\u0301", 1},
        // A pasted line break does not split the name.
        {"190", ModalAnswers::Type(QStringLiteral("Zeile\neins")), "Zeile eins", 1},
    };
    for (const auto& c : cases) {
        SetTotal(c.total);
        Finish({c.answer, ModalAnswers::Close()});
        EXPECT_EQ(HighScores[static_cast<std::size_t>(c.place - 1)].Name, QString::fromUtf8(c.name))
            << c.total;
        EXPECT_EQ(HighScores[static_cast<std::size_t>(c.place - 1)].Score,
                  QString::fromLatin1(c.total).toInt());
    }
    // The list round-trips through the store with those names.
    const THighScores entered = HighScores;
    SaveSettings();
    HighScores = {};
    LoadSettings();
    EXPECT_EQ(HighScores, entered);
}

// With ShowListAfterLoss on, the no-place message is followed by the Tada sound and the list with
// nothing marked. With it off, only the message appears. In both cases the defaults stay in place.
TEST_F(GameEndTest, NoPlaceOnlyTellsSoAndShowsTheListIfAsked) {
    SetTotal("10");
    GameSettings.ShowListAfterLoss = true;
    EXPECT_EQ(Finish({ModalAnswers::Ok(), ModalAnswers::Close()}),
              QStringList({NoPlace, "Tada1", "list red:"}));
    GameSettings.ShowListAfterLoss = false;
    SetTotal("0");
    EXPECT_EQ(Finish({ModalAnswers::Ok()}), QStringList({NoPlace}));
    for (int place = 1; place <= 10; ++place)
        EXPECT_EQ(HighScores[static_cast<std::size_t>(place - 1)], Default(place));
}

TEST_F(GameEndTest, TheWhistleNeedsSoundAndOtherSounds) {
    // Each pass turns on exactly one of SoundOn and OtherSound. In neither pass does the whistle
    // or the Tada play, even though 500 takes a place.
    for (const bool soundOn : {false, true}) {
        GameSettings.SoundOn = soundOn;
        GameSettings.OtherSound = !soundOn;
        SetTotal("500");
        const QStringList events = Finish({ModalAnswers::Cancel(), ModalAnswers::Close()});
        EXPECT_FALSE(events.contains("Pfiff1")) << soundOn;
        EXPECT_FALSE(events.contains("Tada1")) << soundOn;
    }
}

TEST_F(GameEndTest, ACheaterGetsOnlyTheMessage) {
    // 1000 would top the list, but in cheat mode only the message is shown and place 1 keeps its
    // default.
    SetTotal("1000");
    SetCheatMode(true);
    EXPECT_EQ(Finish({ModalAnswers::Ok()}),
              QStringList({"Als Schummler bekommt man keinen Platz in der Bestenliste!"}));
    EXPECT_EQ(HighScores[0], Default(1));
}

TEST_F(GameEndTest, AbortingEntersThePartialTotalAndStartsANewGame) {
    // The Quintra entry plus a Chance of 6+6+6+5+5 = 28 make 103. Giving up enters that partial
    // total under the typed name and then clears the card.
    Roll({2, 2, 2, 2, 2});
    Enter("Quintra");
    Roll({6, 6, 6, 5, 5});
    Enter("Chance");
    ASSERT_EQ(Text("GesPunkte"), "103");
    ModalAnswers answers;
    answers.Then(ModalAnswers::Type("Abbrecher")).Then(ModalAnswers::Close());
    Action("m_Spielabbrechen")->trigger();
    EXPECT_EQ(HighScores[0].Name, "Abbrecher");
    EXPECT_EQ(HighScores[0].Score, 103);
    EXPECT_EQ(HighScores[1], Default(1));
    EXPECT_EQ(Text("Quintra"), "");
    EXPECT_EQ(Text("GesPunkte"), "0");
}

TEST_F(GameEndTest, AFinishedGameIsNeitherGivenUpNorEnteredAgain) {
    // Every category is entered with five sixes. The name box and the list are answered only
    // around the Chance entry, because filling the last category ends the game there.
    for (const char* category :
         {"Einer", "Zweier", "Dreier", "Vierer", "Funfer", "Sechser", "Paar", "DreierPasch",
          "ViererPasch", "Fullhouse", "KlStr", "GrStr", "Quintra", "Chance"}) {
        Roll({6, 6, 6, 6, 6});
        if (std::string(category) != "Chance") {
            Enter(category);
            continue;
        }
        ModalAnswers answers;
        answers.Then(ModalAnswers::Type("Einmal")).Then(ModalAnswers::Close());
        Enter(category);
    }
    ASSERT_EQ(Text("GesPunkte"), "255");
    EXPECT_EQ(window->findChild<Announcer*>()->LastSaid(),
              "Chance: 30 Punkte eingetragen, Gesamtpunkte 255. Spielende: 255 Punkte, 1. Platz."
              " F2 beginnt ein neues Spiel.");
    {
        // With no answers queued, giving up must open no dialog: the finished game is not entered
        // a second time, and only a new game begins.
        ModalAnswers none; // a second game end would ask for the name again
        Action("m_Spielabbrechen")->trigger();
    }
    EXPECT_EQ(HighScores[0].Name, "Einmal");
    EXPECT_EQ(HighScores[1], Default(1)) << "the game is in the list once";
    EXPECT_EQ(Text("GesPunkte"), "0") << "a new game has begun";
}

// A card filled and a game given up end the same way: the history has the
// game before the name box asks, the list takes the total, and the reader
// hears the end before the box takes the focus.
TEST_F(GameEndTest, AFullCardAndAGameGivenUpEndTheSameWay) {
    auto* history = window->findChild<History*>(QStringLiteral("History"));
    ASSERT_NE(history, nullptr);
    // Flushes first, so games the window handed to the history but had not yet written are
    // counted.
    const auto games = [history] {
        history->Flush();
        return history->OpenReader()->Games();
    };
    const struct {
        bool givenUp;
        const char* name;
        std::int32_t total;
        int place;
        const char* said;
    } ends[] = {
        {false, "Voll", 255, 1,
         "Chance: 30 Punkte eingetragen, Gesamtpunkte 255. Spielende: 255 Punkte, 1. Platz. "
         "F2 beginnt ein neues Spiel."},
        {true, "Auf", 75, 5, "Spielende: 75 Punkte, 5. Platz. F2 beginnt ein neues Spiel."},
    };
    for (const auto& end : ends) {
        window->m_NeuesSpielClick();
        const std::size_t before = games().size();
        // Both values are taken inside the name box callback. They show that, before the player
        // answers, the history already holds the game and the announcer has already said the end.
        std::size_t keptByTheNameBox = 0;
        QString heardByTheNameBox;
        if (end.givenUp) {
            Roll({2, 2, 2, 2, 2});
            Enter("Quintra");
        } else {
            // Every category but the last is filled with five sixes, and the final roll is made.
            // The Chance entry that ends the game follows inside the answers block.
            for (const QString& category : CategoryNames.mid(0, CategoryNames.size() - 1)) {
                Roll({6, 6, 6, 6, 6});
                Enter(category);
            }
            Roll({6, 6, 6, 6, 6});
        }
        {
            ModalAnswers answers; // the name box, then the list
            answers
                .Then([&](QWidget* box) {
                    // Counted against the size taken before this game, so games from the earlier
                    // pass do not count.
                    keptByTheNameBox = games().size() - before;
                    heardByTheNameBox = window->findChild<Announcer*>()->LastSaid();
                    ModalAnswers::Type(QString::fromLatin1(end.name))(box);
                })
                .Then(ModalAnswers::Close());
            if (end.givenUp)
                Action("m_Spielabbrechen")->trigger();
            else
                Enter("Chance");
        }
        EXPECT_EQ(keptByTheNameBox, 1u) << end.name;
        EXPECT_EQ(heardByTheNameBox, QString::fromUtf8(end.said));
        const auto kept = games();
        ASSERT_EQ(kept.size(), before + 1) << end.name << ": kept once";
        EXPECT_EQ(kept.back().total, end.total) << end.name;
        EXPECT_EQ(kept.back().finished, !end.givenUp) << end.name;
        // The passes share one list. 255 takes place 1 and pushes the defaults down to 100, 90,
        // 80, 70, so in the second pass the Quintra's 75 lands at place 5.
        EXPECT_EQ(HighScores[IndexFromOne(end.place)],
                  (THighScoreEntry{QString::fromLatin1(end.name), end.total, Today()}));
        // A filled card stays on screen with 255; only giving up clears it for a new game.
        EXPECT_EQ(Text("GesPunkte"), end.givenUp ? "0" : "255")
            << "a new game only after giving up";
    }
}

// The reader hears the end before the box that follows takes the focus.
TEST_F(GameEndTest, TheEndIsSaidWithTheTotalAndThePlace) {
    const struct {
        const char* total;
        bool cheat;
        ModalAnswers::Answer answer;
        const char* said;
    } ends[] = {
        {"5", false, ModalAnswers::Ok(),
         "Spielende: 5 Punkte, kein Platz in der Bestenliste. F2 beginnt ein neues Spiel."},
        {"95", false, ModalAnswers::Close(),
         "Spielende: 95 Punkte, 2. Platz. F2 beginnt ein neues Spiel."},
        {"500", true, ModalAnswers::Ok(), "Spielende: 500 Punkte. F2 beginnt ein neues Spiel."},
    };
    for (const auto& end : ends) {
        // With the list after a loss switched off, the first dialog is the only one for 5 and for
        // the cheater.
        GameSettings.ShowListAfterLoss = false;
        SetTotal(QString::fromLatin1(end.total));
        if (end.cheat) SetCheatMode(true);
        QString heardFirst;
        {
            ModalAnswers answers;
            // LastSaid is read when the first dialog opens, so it holds what the reader heard
            // before that dialog took the focus.
            answers.Then([&heardFirst, answer = end.answer, this](QWidget* w) {
                heardFirst = window->findChild<Announcer*>()->LastSaid();
                answer(w);
            });
            // Only 95 places, so the name box is followed by the list, and a second answer closes
            // it.
            if (std::string(end.total) == "95") answers.Then(ModalAnswers::Close());
            window->FinishGame();
        }
        EXPECT_EQ(heardFirst, QString::fromUtf8(end.said)) << end.total;
    }
}

TEST_F(GameEndTest, AWholeGameEntersTheListAndTheListSurvivesARestart) {
    const struct {
        std::vector<int> dice;
        const char* category;
    } turns[] = {{{1, 1, 1, 4, 5}, "Einer"},       {{2, 2, 2, 2, 5}, "Zweier"},
                 {{3, 3, 3, 1, 1}, "Dreier"},      {{4, 4, 4, 1, 1}, "Vierer"},
                 {{5, 5, 1, 1, 2}, "Funfer"},      {{6, 6, 6, 1, 1}, "Sechser"},
                 {{2, 2, 3, 3, 4}, "Paar"},        {{5, 5, 5, 2, 1}, "DreierPasch"},
                 {{1, 2, 3, 4, 6}, "ViererPasch"}, {{1, 2, 3, 4, 6}, "Fullhouse"},
                 {{1, 1, 2, 2, 6}, "KlStr"},       {{1, 2, 3, 4, 6}, "GrStr"},
                 {{1, 2, 3, 4, 6}, "Quintra"},     {{1, 1, 1, 1, 1}, "Chance"}};
    QString shownLine;
    for (const auto& turn : turns) {
        // Dice are set per turn, so the card ends at a known total. The name box and the list are
        // answered only around the final Chance entry.
        Roll(turn.dice);
        if (std::string(turn.category) != "Chance") {
            Enter(turn.category);
            continue;
        }
        ModalAnswers answers;
        // The list shown at the game end marks place 2, and its text is kept to compare with the
        // same line after the restart.
        answers.Then(ModalAnswers::Type("Spielerin")).Then([&shownLine](QWidget* high) {
            EXPECT_EQ(RedLines(), std::vector<int>{2});
            shownLine = Line(2);
            ModalAnswers::ClickButton(high, {"Schließen"});
        });
        Enter(turn.category);
    }
    ASSERT_EQ(Text("GesPunkte"), "97"); // 60 in part 1, no bonus; 37 in part 2
    const QString today = Today();
    EXPECT_EQ(shownLine, QStringLiteral(" 2) Spielerin              97 [%1]").arg(today));
    // Changed only in memory after the game ended; finding 500 after the restart shows that
    // closing the window wrote the list.
    HighScores[0].Score = 500; // kept only if the close saves it

    window->close(); // ends the run and keeps the records
    DestroyForms();
    // The forms are destroyed and HighScores is emptied, so everything seen after the restart
    // comes from the store.
    HighScores = {};
    CreateForms();
    window = Fmain;
    QString after;
    // Starts as {-1}, so a callback that never ran cannot pass as an empty set of marks.
    std::vector<int> red = {-1};
    ModalAnswers answers;
    answers.Then([&](QWidget* high) {
        after = Line(2);
        red = RedLines();
        high->close();
    });
    Click(Control("b_bestenliste"));
    EXPECT_EQ(after, shownLine);
    // Opened by the button rather than by a game end, the list marks nothing.
    EXPECT_EQ(red, std::vector<int>{});
    EXPECT_EQ(HighScores[0].Score, 500);
}

// Point values from a hand-edited store may be any 32-bit number: the card's sums
// wrap instead of overflowing (the sanitizer build checks this) and the game end
// reads the wrapped total.
TEST_F(GameEndTest, ExtremePointValuesWrapAroundOnTheCardAndAtTheEnd) {
    // Entering both gives 2147483647 + 2147483647 = 2^32 - 2, which wraps in 32 bits to -2. Both
    // the part sum and the total show -2, and -2 gets no place.
    GameSettings.Points.quintra = 2147483647;
    GameSettings.Points.fullHouse = 2147483647;
    Roll({2, 2, 2, 2, 2});
    Enter("Quintra");
    Roll({2, 2, 2, 2, 2});
    Enter("Fullhouse");
    EXPECT_EQ(Text("PunkteT2_1"), "-2");
    EXPECT_EQ(Text("GesPunkte"), "-2");
    GameSettings.ShowListAfterLoss = false;
    EXPECT_EQ(Finish({ModalAnswers::Ok()}), QStringList({NoPlace}));

    // A Full House worth the smallest 32-bit value plus a Chance of 1+1+1+1+2 = 6 gives
    // -2147483648 + 6 = -2147483642.
    GameSettings.Points.fullHouse = -2147483647 - 1;
    Click(Control("b_neues_spiel"));
    Roll({3, 3, 3, 6, 6});
    Enter("Fullhouse");
    Roll({1, 1, 1, 1, 2});
    Enter("Chance");
    EXPECT_EQ(Text("GesPunkte"), "-2147483642");
    // The tenth entry is set to the smallest value, so -2147483642 beats it. The four events show
    // that the total went through the name box and the list, and that it landed at place 10.
    HighScores[9].Score = -2147483647 - 1;
    EXPECT_EQ(Finish({ModalAnswers::Cancel(), ModalAnswers::Close()}).size(), 4);
    EXPECT_EQ(HighScores[9].Score, -2147483642);
}

// The session ends (SIGTERM) while the name box is open: the store gets the new
// score under the name typed so far, or "Unbekannt", never under the name of
// the player the new entry pushed down.
TEST_F(GameEndTest, ASignalWhileTheNameBoxIsOpenKeepsTheNameTypedSoFar) {
    const struct {
        // nullptr leaves the prefilled text untouched. The empty string clears the field, and an
        // emptied field is stored as "Unbekannt", unlike an empty name confirmed in the box.
        const char* typed; // nullptr: the box as it opened
        const char* stored;
    } cases[] = {{"Be", "Be"}, {"", "Unbekannt"}, {nullptr, "Unbekannt"}};
    for (const auto& c : cases) {
        StoreFolder().removeRecursively();
        LoadSettings();
        // Anna's 100 is at place 1. 115 beats it and pushes her to place 2, so a store that kept
        // her name at place 1 would show here.
        HighScores[0] = {"Anna", 100, "01.12.26"};
        SetTotal("115");
        window->show();
        // The watcher turns SIGTERM into terminationRequested, and the connection sends that to
        // CloseForSessionEnd.
        TTerminationWatcher termination;
        QObject::connect(&termination, &TTerminationWatcher::terminationRequested, window,
                         [] { CloseForSessionEnd(); });
        {
            ModalAnswers answers;
            answers
                .Then([&c](QWidget* box) {
                    auto* field = box->findChild<QLineEdit*>();
                    ASSERT_NE(field, nullptr);
                    if (c.typed) {
                        field->clear();
                        QTest::keyClicks(field, QString::fromUtf8(c.typed));
                    }
                    // Raised from inside the open name box, so the session ends while the box is
                    // still modal and holds only what was typed so far.
                    ASSERT_EQ(::raise(SIGTERM), 0);
                })
                .Then(ModalAnswers::Close()); // the list the game end goes on to show
            window->FinishGame();
        }
        // The store is read straight from the INI file, so these values are what was written, not
        // what is in memory.
        EXPECT_FALSE(window->isVisible()) << c.stored;
        QSettings stored(StoreFileName(), QSettings::IniFormat);
        EXPECT_EQ(stored.value("Name_1").toString(), c.stored);
        EXPECT_EQ(stored.value("Score_1").toString(), "115");
        EXPECT_EQ(stored.value("Name_2").toString(), "Anna");
        EXPECT_EQ(stored.value("Score_2").toString(), "100");
    }
}

TEST_F(GameEndTest, AFailedSaveAtCloseOffersToRetryOrToEndWithoutSaving) {
    // A file in the place of the store's folder: nothing can be written.
    StoreFolder().removeRecursively();
    {
        // Opening for writing creates an empty file at the folder's path, and the block closes it
        // again.
        QFile obstacle(StoreFolder().absolutePath());
        ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    }
    window->show();
    QStringList shown;
    {
        ModalAnswers answers;
        const auto note = [&shown](QWidget* w) { shown << qobject_cast<QMessageBox*>(w)->text(); };
        answers
            .Then([note](QWidget* w) {
                note(w);
                // The first failure is retried. The obstacle is still there, so a second message
                // follows, and it is answered by ending without saving.
                ModalAnswers::ClickButton(w, {"Erneut versuchen"});
            })
            .Then([note](QWidget* w) {
                note(w);
                ModalAnswers::ClickButton(w, {"Ohne Speichern beenden"});
            });
        window->close();
    }
    ASSERT_EQ(shown.size(), 2);
    // The first message names the folder that could not be written, with the platform's native
    // separators.
    EXPECT_TRUE(shown[0].contains(QDir::toNativeSeparators(StoreFolder().absolutePath())))
        << shown[0].toStdString();
    EXPECT_FALSE(window->isVisible()) << "the player is not kept in the game";

    // Tried again once the way is clear, the save goes through.
    window->show();
    {
        ModalAnswers answers;
        answers.Then([](QWidget* w) {
            // The obstacle is removed from inside the message, so the retry finds the way clear
            // and the file gets written.
            QFile::remove(StoreFolder().absolutePath());
            ModalAnswers::ClickButton(w, {"Erneut versuchen"});
        });
        window->close();
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFileInfo(StoreFileName()).isFile());
}

} // namespace

namespace {

QByteArray StoreBytes() {
    QFile file(StoreFileName());
    // Gives an empty array when the file cannot be opened, so the first check also holds when no
    // store exists yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A changed setting reaches the store as it is made, so that a run that ends
// without its close keeps it; a change of the points, which empties the list,
// waits for the close with the emptied list.
TEST_F(RecordsTest, AChangedSettingIsWrittenAtOnceAndAResetListWaitsForTheClose) {
    ASSERT_TRUE(StoreBytes().isEmpty());
    Action("m_Tonan")->trigger();
    // QSettings writes the space in the key "Ton an" as %20 in INI format. The value is already in
    // the file before any close.
    EXPECT_TRUE(StoreBytes().contains("\nTon%20an=0\n")) << StoreBytes().toStdString();

    FSetup->FillSetupControls();
    Find<QSpinBox>(FSetup, "f_quintra")->setValue(80);
    {
        ModalAnswers answers;
        // Accepting new points empties the list, and OK answers the message that says so.
        answers.Then(ModalAnswers::Ok()); // the list was emptied
        Find<QPushButton>(FSetup, "b_annehmen")->click();
    }
    EXPECT_EQ(HighScores[0].Score, 0);
    // Until the close, the file keeps the old points and the old list, while memory already holds
    // 0.
    EXPECT_TRUE(StoreBytes().contains("\nQuintra=75\n")) << "the old points until the close";
    EXPECT_TRUE(StoreBytes().contains("\nScore_1=100\n")) << "the old list until the close";
    window->close();
    EXPECT_TRUE(StoreBytes().contains("\nQuintra=80\n"));
    EXPECT_TRUE(StoreBytes().contains("\nScore_1=0\n"));
}

} // namespace
