#pragma once

#include "components/ShellNotifyIcon.h"
#include "game/narration.h"
#include "history/historystore.h"
#include "rules/game.h"
#include "rules/rollevaluation.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TFmain;
}
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class TMagneticForm;
class TTrayHiding;
class SolverService;
class TAdvisor;
class History;
class TGameSounds;
class Announcer;

// The main window: a view of the game (rules/game.h) with every command of it.
// Its handlers hand a click to the game and draw what the game then holds.
// The window's area below the menu bar, as its form lays it out (umain.ui).
inline constexpr QSize MainAreaSize(682, 418);

class TFmain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFmain(QWidget* parent = nullptr);
    ~TFmain() override;

private:
    Game game;

public:
    const GameState& State = game.State(); // the game in progress, to read
    const Game& CurrentGame() const { return game; }

    TShellNotifyIcon* Taskicon = nullptr;   // in the notification area while the settings say so
    TMagneticForm* MagneticForm1 = nullptr; // snaps the window to the screen's edges
    SolverService* Solver = nullptr;        // the table of optimal play, solved in the background

    // Operations other parts of the program call on the window.
    // Draws the whole game as the model holds it: the dice and their holds, the
    // roll count, the card, its totals, the tips and cheat mode.
    void Draw();
    // Puts the tips out, draws and tells the screen readers.
    void ClearMarks();
    void ShowSammyPicture();
    void ApplySettings();
    // Shows the notification-area icon exactly when the settings ask for it, and
    // the minimise command when there is also a notification area to hide to.
    void ApplyTrayIcon();
    // What the settings dialog has just accepted, shown at once.
    void ApplyAcceptedSettings();
    void FinishGame();
    bool CheatMode() const;
    // The line a screen reader heard last, in full: the repeat key says it again.
    void SayAgain();
    // The point values the settings hold now: an entry scores by these, and
    // the solver weighs what is still open with them.
    PointValues CurrentPoints() const;
    // Brings the window back to the front for the player, also out of the
    // notification area or a minimised state (a second start of the game asks
    // for this).
    void RestoreWindow();

public slots:
    // The game (umain.cpp).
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
    // The records (umain_records.cpp).
    void m_BestenlisteClick();
    void m_EinstellungenClick();
    void m_SpielabbrechenClick();
    // The notification area (umain_tray.cpp).
    void m_ProgrammminimierenClick();
    void pm_minimierenClick();
    void TaskiconDblClick(QObject* sender, TMouseButton button);
    void TaskiconMouseDown(QObject* sender, TMouseButton button, int x, int y);
    // Cheat mode, the sound menu and the maker's links (umain_shell.cpp).
    void m_SchummelmodusClick();
    void m_TonanClick();
    void m_WuerfelnClick();
    void m_SpracheClick();
    void m_SonstigeClick();
    void m_EmailandenAutorsendenClick();
    void m_HelvoxWebseitebesuchenClick();
    void m_UpdateherunterladenClick();
    void m_SpielregelnClick();
    // The professional's hint and the analysis (umain_analysis.cpp).
    void m_ProfiTippClick();
    void m_SpielanalyseClick();
    // Every game remembered (umain_history.cpp).
    void m_StatistikClick();
    // The game left in play when the program last ended, where it stood.
    void m_SpielfortsetzenClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // umain.cpp: the look, the clicks, the turn and the card as the game holds them.
    void SetUpLook();
    void ConnectCommands();
    void OnClick(QWidget* widget, std::function<void()> handler);
    void FormClose();
    void ToggleHold(int index);
    void EnterCategory(int place);
    RollEvaluation EvaluateRoll();
    QLabel* Die(int index) const;
    QFrame* Marker(int index) const;
    QLineEdit* CategoryField(int place) const;
    QLabel* CategoryLabel(int place) const;
    bool IsMarked(int place) const;
    void SetSamTalk(const QString& line);
    // umain_records.cpp
    void ConnectRecordsCommands();
    enum class TEnd { Finished, GivenUp };
    void EndGame(TEnd end, const QString& lead = {});
    // The list's say on the game just ended, heard after `lead` in one line.
    void ListGame(const QString& lead);
    void ApplySammyVisibility();
    void ApplyBonusLabel();
    void KeepRecords();
    // umain_tray.cpp
    void SetUpTray();
    void ShowMinimiseCommand();
    // umain_shell.cpp
    void ConnectShellCommands();
    void SetUpDisplays();
    void FitSamTalk();
    void ApplySoundMenu();
    void SwitchSound(bool& setting);
    // umain_analysis.cpp
    void SetUpAnalysis();
    void RequestSolve();
    // umain_history.cpp
    void SetUpHistory();
    void KeepGame();
    // At the close: a game in play stays in the history to be continued.
    void LeaveGame();
    bool Cheated() const;
    // After each move of the game in play: kept at once, for a later start.
    void NoteMove();
    QString SceneText() const;
    bool ShowScene(const std::string& scene);
    void LookForLeftGame();
    void OfferLeftGame(HistoryLeft found, const LeftGameRow& row);
    // The fresh game is played or replaced: the game left is given up.
    void LapseLeftOffer(bool played);
    QString OwnPointsWords() const;
    // umain_keyboard.cpp: keys and the screen reader
    void SetUpKeyboard();
    void SetUpCategoryKeys();
    bool BoardKey(QObject* control, QKeyEvent* key);
    QString CategoryName(int place) const;
    // Tells a screen reader which controls changed: a die's hold, and the name
    // of the control with the focus; another control's name when it gets it.
    void SayChanges();
    void SayNameOnFocus(QObject* control);
    SammyRemark ChooseRemark();
    // What an action changed, said by a screen reader wherever the focus is:
    // one line, before a dialog takes the focus.
    void Say(const QString& line);
    void Say(const SpokenLine& line);
    void Refuse(Refusal why, int place = 0);
    std::unique_ptr<Ui::TFmain> ui;
    std::array<QPixmap, 7> faces;
    QHash<QObject*, std::function<void()>> clickHandlers;
    TipMarks marks{}; // the tips: categories marked, by card place - 1
    QMenu* Popup = nullptr;
    QAction* pm_minimieren = nullptr;
    TTrayHiding* trayHiding = nullptr;
    TAdvisor* advisor = nullptr;
    TGameSounds* sounds = nullptr; // the window's ten, each carried in memory
    History* history = nullptr;
    bool gameKept = false; // the game in progress is in the history already
    // The game left in play by the run before, while it may be continued.
    enum class LeftOffer { None, Pending, Offered };
    LeftOffer leftOffer = LeftOffer::None;
    std::optional<Game> leftGame;
    LeftGameRow leftRow;
    QAction* m_Spielfortsetzen = nullptr;
    // The points a continued game keeps, when the settings name others now.
    std::optional<PointValues> gamePoints;
    QObject* swallowRelease = nullptr; // the control whose double click was its one click
    bool constructing = true;
    // What the screen reader hears and was last told (umain_keyboard.cpp).
    QPoint samTalkHome;
    std::unique_ptr<Narration> narration;
    ReaderMemory toldReaders;
    Announcer* announcer = nullptr;
    SpokenLine lastSaid;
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
