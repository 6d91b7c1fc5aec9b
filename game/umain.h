#pragma once

#include "analysis/gamerecord.h"
#include "components/ShellNotifyIcon.h"
#include "game/gamestate.h"
#include "game/rollevaluation.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TFmain;
}
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class TMagneticForm;
class SolverService;
class TWave;

// The main window: the dice, the score card, Sammy and every command of the game.
class TFmain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFmain(QWidget* parent = nullptr);
    ~TFmain() override;

    GameState State;

    // The window's sounds, each carried in memory.
    TWave* Wuerfeln1 = nullptr;
    TWave* Wuerfeln2 = nullptr;
    TWave* Wuerfeln3 = nullptr;
    TWave* Klick1 = nullptr;
    TWave* Klick2 = nullptr;
    TWave* Fullhouse1 = nullptr;
    TWave* KlStr1 = nullptr;
    TWave* GrStr1 = nullptr;
    TWave* Quintra1 = nullptr;
    TWave* Pfiff1 = nullptr;

    // Operations other parts of the program call on the window.
    void ShowDie(int index, int value);
    void ClearHolds();
    void NextTurn();
    bool IsCardFull() const;
    void ResetCard();
    void UpdateTotals();
    void FinishEntry();
    std::int32_t ScoreCategory(int place) const;
    void ClearMarks();
    void MarkCategory(int place);
    void EvaluateRoll(QObject* sender = nullptr);
    void ShowSammyPicture();
    QString DiceText(int value) const;
    void ApplySettings();
    // Shows the notification-area icon exactly when the settings ask for it, and
    // the minimise command when there is also a notification area to hide to.
    void ApplyTrayIcon();
    bool CheatMode() const;

    // The records: the game end and the pieces of ApplySettings that the settings
    // dialog applies on its own.
    void FinishGame();
    void ApplySammyVisibility();
    void ApplySoundMenu();
    void ApplyBonusLabel();
    // Brings the window back to the front for the player, also out of the
    // notification area or a minimised state (a second start of the game asks
    // for this).
    void RestoreWindow();

public slots:
    void FormCreate();
    void b_startClick();
    void W1Click();
    void W2Click();
    void W3Click();
    void W4Click();
    void W5Click();
    void m_NeuesSpielClick();
    void EinerClick();
    void ZweierClick();
    void DreierClick();
    void ViererClick();
    void FunferClick();
    void SechserClick();
    void PaarClick();
    void DreierPaschClick();
    void ViererPaschClick();
    void FullhouseClick();
    void KlStrClick();
    void GrStrClick();
    void QuintraClick();
    void ChanceClick();
    void Sam1Click();
    void SamTalkClick();
    void m_BeendenClick();
    void m_aboutClick();

    // The records' commands.
    void m_BestenlisteClick();
    void m_EinstellungenClick();
    void m_SpielabbrechenClick();

    // ---- the notification-area icon, hiding to it, and the window's snapping
public:
    TShellNotifyIcon* Taskicon = nullptr;
    TMagneticForm* MagneticForm1 = nullptr;

public slots:
    void m_ProgrammminimierenClick();
    void pm_minimierenClick();
    void TaskiconDblClick(QObject* sender, TMouseButton button);
    void TaskiconMouseDown(QObject* sender, TMouseButton button, int x, int y);

private:
    void SetUpTray();
    bool CanHideToTray() const;
    void HideToTray();
    void ShowFromTray();
    bool RaiseModalWindow();

    QAction* pm_minimieren = nullptr;

    // Cheat mode, the sound menu and the maker's links (umain_shell.cpp).
public slots:
    void m_SchummelmodusClick();
    void m_TonanClick();
    void m_WuerfelnClick();
    void m_SpracheClick();
    void m_SonstigeClick();
    void m_EmailandenAutorsendenClick();
    void m_HelvoxWebseitebesuchenClick();
    void m_UpdateherunterladenClick();
    void m_SpielregelnClick();

private:
    void ConnectShellCommands();
    void ShowCheatMode(bool on);
    QString AskCheatPassword();
    void SetUpDisplays();
    // ---- the professional's hint and the analysis of the game (umain_analysis.cpp)
public:
    GameRecord Record;               // every decision of the game in progress
    SolverService* Solver = nullptr; // the table of optimal play, solved in the background
    QTimer* solveDelay = nullptr;    // starts the background solve once the window has settled
    solver::Points CurrentPoints() const;

public slots:
    void m_ProfiTippClick();
    void m_SpielanalyseClick();

private:
    void SetUpAnalysis();
    void RequestSolve();
    void RecordRoll();
    void RecordEntry(int place);
    void RecordBonus();
    Decision DecisionNow() const;
    void RecordNewGame();
    std::shared_ptr<const solver::Solution> WaitForSolution(const solver::Points& points);
    // ---- end of the hint and the analysis

    // ---- keys and the screen reader (umain_keyboard.cpp)
private:
    void SetUpKeyboard();
    bool BoardKey(QObject* control, QKeyEvent* key);
    QString DieName(int index) const;
    QString FieldName(int place) const;
    bool IsMarked(int place) const;
    void TellReaders();
    void FitSamTalk();
    QPoint samTalkHome;
    std::array<QString, 5> spokenDice;
    std::array<bool, 5> spokenHeld{};
    std::array<QString, CategoryCount> spokenFields;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetUpLook();
    void ShowMinimiseCommand();
    TWave* CreateSound(const char* name);
    void ConnectCommands();
    void OnClick(QWidget* widget, std::function<void()> handler);
    void ToggleHold(int index);
    void EnterCategory(int place);
    void ShowRollCount();
    void ShowMarker(int index);
    QLabel* Die(int index) const;
    QFrame* Marker(int index) const;
    QLineEdit* CategoryField(int place) const;
    TWave* ComboWave(ComboSound sound) const;
    QLabel* CategoryLabel(int place) const;
    void FormClose();
    void ConnectRecordsCommands();
    void KeepRecords();

    std::unique_ptr<Ui::TFmain> ui;
    std::array<QPixmap, 7> faces;
    QHash<QObject*, std::function<void()>> clickHandlers;
    QMenu* Popup = nullptr;
    QObject* swallowRelease = nullptr; // the control whose double click was its one click
    bool constructing = true;
};

extern TFmain* Fmain;

// Creates the four windows in their order: main window, About box,
// high-score window, settings dialog.
void CreateForms();
// Destroys them again (the end of the program, or of a test).
void DestroyForms();

// The session ends or a signal asks the program to end: open dialogs are closed
// and the main window closes the way its close box does, saving the settings and
// the list, unless it has closed already. The caller then ends the event loop.
void CloseForSessionEnd();
