#pragma once

#include "components/UWave.h"
#include "game/umain.h"
#include "modalanswers.h"
#include "records/unituser.h"
#include "testsupport.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

inline const QStringList CategoryNames = {
    "Einer",       "Zweier",      "Dreier",    "Vierer", "Funfer", "Sechser", "Paar",
    "DreierPasch", "ViererPasch", "Fullhouse", "KlStr",  "GrStr",  "Quintra", "Chance"};
inline const QStringList SumNames = {"ZWPunkte1",  "Bonus",      "PunkteT1_1", "PunkteT1_2",
                                     "PunkteT2_1", "PunkteT2_2", "GesPunkte"};

// The main window with the default settings, driven through its own controls.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateForms();
        window = Fmain;
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyForms(); }

    QWidget* Control(const QString& name) { return Find(window, name); }
    QString Text(const QString& name) {
        if (auto* field = window->findChild<QLineEdit*>(name)) return field->text();
        return Find<QLabel>(window, name)->text();
    }

    // The face a die shows, as a value 0..6, or -1 for none of the seven.
    int FaceOf(int die) {
        const QImage shown =
            Find<QLabel>(window, QStringLiteral("W%1").arg(die))->pixmap().toImage();
        for (int value = 0; value <= 6; ++value)
            if (shown == QPixmap(QStringLiteral(":/pictures/dice/A%1.png").arg(value)).toImage())
                return value;
        return -1;
    }
    std::vector<int> Faces() {
        std::vector<int> faces;
        for (int die = 1; die <= 5; ++die)
            faces.push_back(FaceOf(die));
        return faces;
    }

    QColor MarkerColor(int die) {
        return Find(window, QStringLiteral("R%1").arg(die))->palette().color(QPalette::Window);
    }

    // One roll through the "Start" button; values are those of the free dice,
    // left to right. The draws come as the roll takes them: the roll sound,
    // Sammy's picture, the free dice, then Sammy's remark (r - 1).
    void Roll(const std::vector<int>& values, int sound = 0, int picture = 2, int remark = 5) {
        ScriptedDraws draws;
        if (GameSettings.SoundOn && GameSettings.DiceSound) draws.Add({sound});
        draws.Add({picture});
        for (int v : values)
            draws.Add({v - 1});
        draws.Add({remark});
        Click(Control("b_start"));
        EXPECT_TRUE(draws.Exhausted()) << "the roll took fewer draws than scripted";
    }

    // A roll whose refusal the test expects: any draw fails the test.
    void RefusedRoll() {
        ScriptedDraws none;
        Click(Control("b_start"));
    }

    void Enter(const QString& category) { Click(Control(category)); }

    // Switches cheat mode through its menu item, as the player does: switching
    // it on asks for the password.
    void SetCheatMode(bool on) {
        auto* item = window->findChild<QAction*>(QStringLiteral("m_Schummelmodus"));
        ModalAnswers answers;
        if (on) answers.Then(ModalAnswers::Type(QStringLiteral("WALDHUT")));
        if (item->isChecked() != on) item->trigger();
        ASSERT_EQ(item->isChecked(), on);
    }

    // Each sound the window plays, by name, collects in `played`.
    void ListenToSounds() {
        for (TWave* wave : window->findChildren<TWave*>())
            wave->OnPlay = [this](QObject* sender) { played << sender->objectName(); };
    }

    // The window on screen and active, as for a player at the keyboard.
    void ShowActive() {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    TFmain* window = nullptr;
    QStringList played;
};
