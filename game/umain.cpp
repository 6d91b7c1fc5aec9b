#include "umain.h"

#include "ui_umain.h"

#include "components/MagneticForm.h"
#include "game/announcer.h"
#include "game/speechline.h"
#include "platform/application.h"
#include "platform/centring.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/palette.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "records/sounds.h"
#include "records/uSetup.h"
#include "records/uhigh.h"
#include "records/unituser.h"
#include "rules/categorynames.h"
#include "rules/numbering.h"
#include "rules/rollevaluation.h"
#include "rules/sammy.h"
#include "shell/trayhiding.h"
#include "shell/uabout.h"
#include "translations/translatedphrase.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>

TFmain* Fmain = nullptr;

namespace {

QFont ArialFont(int pixelSize, bool bold, bool italic = false) {
    return PixelFont(QStringLiteral("Arial"), pixelSize, bold, italic);
}

QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

TFmain::TFmain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFmain>()) {
    // The window's text font before its controls exist: they are laid out once, in it.
    setFont(ArialFont(11, false));
    // Every font of the window made ready at once, while the pictures may still
    // be on their way (CreateForms).
    for (const QFont& used :
         {font(), ArialFont(11, true), ArialFont(11, true, true), ArialFont(13, true),
          ArialFont(16, true, true), QApplication::font("QMenuBar")})
        QFontMetrics(used).horizontalAdvance(QStringLiteral("Punkte"));
    ui->setupUi(this);
    for (int value = 0; value <= 6; ++value)
        faces[static_cast<std::size_t>(value)] =
            Picture(QStringLiteral(":/pictures/dice/A%1.png").arg(value));
    sounds = new TGameSounds(this);
    // Each part set up after what it needs: the clicks after the look (the
    // pop-up menu is part of it), the tray after the clicks (it shares the
    // pop-up menu), the displays and the keyboard after the clicks they leave
    // alone or take over, the history after the solver that reviews its games.
    SetUpLook();
    ConnectCommands();
    ConnectRecordsCommands();
    ConnectShellCommands();
    SetUpTray();
    MagneticForm1 = new TMagneticForm(this);
    MagneticForm1->setObjectName(QStringLiteral("MagneticForm1"));
    SetUpDisplays();
    SetUpAnalysis();
    SetUpHistory();
    SetUpKeyboard();
    try {
        FormCreate();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
    constructing = false;
}

TFmain::~TFmain() = default;

void TFmain::SetUpLook() {
    setWindowTitle(ProgramTitle());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->centralwidget->setFixedSize(MainAreaSize);
    setFixedSize(MainAreaSize + QSize(0, ui->MainMenu->sizeHint().height()));
    CentreOnScreen(this);

    ui->Versuch1->setFont(ArialFont(13, true));
    ui->b_start->setFont(ArialFont(13, true));
    for (QPushButton* button : {ui->b_neues_spiel, ui->b_bestenliste, ui->b_about, ui->b_beenden})
        button->setFont(ArialFont(13, true));
    for (QLabel* label : {ui->l_normalmodus, ui->l_schummelmodus}) {
        label->setFont(ArialFont(16, true, true));
        SetPaletteColor(label, QPalette::WindowText, MarkRed);
    }
    ui->SamTalk->setFont(ArialFont(11, false));
    ui->SamTalk->adjustSize();

    for (int place = 1; place <= CategoryCount; ++place) {
        QLabel* label = CategoryLabel(place);
        label->setText(Translated(CategoryPhrase(place)));
        label->setFont(ArialFont(11, true));
        label->adjustSize();
    }
    const QFont scoreFont = ArialFont(11, true, true);
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        field->setFont(scoreFont);
        SetPaletteColor(field, QPalette::Text, TextNavy);
        field->setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (QFrame* rule : {ui->Bevel1, ui->Bevel2, ui->Bevel3, ui->Bevel4}) {
        rule->setFrameShape(QFrame::NoFrame);
        rule->resize(rule->width(), 1);
        SetPaletteColor(rule, QPalette::Window, rule->palette().color(QPalette::Dark));
        rule->setAutoFillBackground(true);
    }
    for (int i = 1; i <= DiceCount; ++i)
        SetPaletteColor(Marker(i), QPalette::Window, ButtonFace());

    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    auto* pmAbout = Popup->addAction(ui->m_about->icon(), tr("&Über..."));
    pmAbout->setObjectName(QStringLiteral("pm_about"));
    auto* pmMinimieren =
        Popup->addAction(ui->m_Programmminimieren->icon(), tr("Programm &minimieren"));
    pmMinimieren->setObjectName(QStringLiteral("pm_minimieren"));
    Popup->addSeparator()->setObjectName(QStringLiteral("N4"));
    auto* pmBeenden = Popup->addAction(ui->m_Beenden->icon(), tr("&Beenden"));
    pmBeenden->setObjectName(QStringLiteral("pm_beenden"));
    connect(pmBeenden, &QAction::triggered, this, &TFmain::m_BeendenClick);
    connect(pmAbout, &QAction::triggered, this, &TFmain::m_aboutClick);
}

void TFmain::OnClick(QWidget* widget, std::function<void()> handler) {
    clickHandlers.insert(widget, std::move(handler));
    widget->installEventFilter(this);
}

void TFmain::ConnectCommands() {
    connect(ui->b_start, &QPushButton::clicked, this, &TFmain::b_startClick);
    connect(ui->b_neues_spiel, &QPushButton::clicked, this, &TFmain::m_NeuesSpielClick);
    connect(ui->m_NeuesSpiel, &QAction::triggered, this, &TFmain::m_NeuesSpielClick);
    connect(ui->b_beenden, &QPushButton::clicked, this, &TFmain::m_BeendenClick);
    connect(ui->m_Beenden, &QAction::triggered, this, &TFmain::m_BeendenClick);
    connect(ui->b_about, &QPushButton::clicked, this, &TFmain::m_aboutClick);
    connect(ui->m_about, &QAction::triggered, this, &TFmain::m_aboutClick);

    const std::array<void (TFmain::*)(), 5> holds = {
        &TFmain::W1Click, &TFmain::W2Click, &TFmain::W3Click, &TFmain::W4Click, &TFmain::W5Click};
    for (int i = 1; i <= 5; ++i) {
        const auto handler = holds[IndexFromOne(i)];
        OnClick(Die(i), [this, handler] { (this->*handler)(); });
        OnClick(Marker(i), [this, handler] { (this->*handler)(); });
    }
    const std::array<void (TFmain::*)(), CategoryCount> entries = {
        &TFmain::EinerClick,     &TFmain::ZweierClick,      &TFmain::DreierClick,
        &TFmain::ViererClick,    &TFmain::FunferClick,      &TFmain::SechserClick,
        &TFmain::PaarClick,      &TFmain::DreierPaschClick, &TFmain::ViererPaschClick,
        &TFmain::FullhouseClick, &TFmain::KlStrClick,       &TFmain::GrStrClick,
        &TFmain::QuintraClick,   &TFmain::ChanceClick};
    for (int place = 1; place <= CategoryCount; ++place) {
        const auto handler = entries[IndexFromOne(place)];
        OnClick(CategoryField(place), [this, handler] { (this->*handler)(); });
    }
    for (QWidget* sammy : {static_cast<QWidget*>(ui->p_Sammy), static_cast<QWidget*>(ui->Sam1),
                           static_cast<QWidget*>(ui->Sam2), static_cast<QWidget*>(ui->Sam3),
                           static_cast<QWidget*>(ui->Sam4)})
        OnClick(sammy, [this] {
            Sam1Click();
            NoteMove(); // his new line stays with the game
        });
    OnClick(ui->SamTalk, [this] { SamTalkClick(); });
}

bool TFmain::eventFilter(QObject* watched, QEvent* event) {
    // A double click is one click: its second press and release are swallowed,
    // so a die is not held and freed again in one go.
    if (event->type() == QEvent::MouseButtonDblClick && clickHandlers.contains(watched) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        swallowRelease = watched;
        return true;
    }
    if (event->type() == QEvent::FocusIn) SayNameOnFocus(watched);
    if (event->type() == QEvent::KeyPress && BoardKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && swallowRelease == watched) {
        swallowRelease = nullptr;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto handler = clickHandlers.constFind(watched);
        if (widget && handler != clickHandlers.cend() && mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            (*handler)();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- start-up and close

void TFmain::FormCreate() {
    LoadSettings();
    ApplySettings();
    m_NeuesSpielClick();
    LookForLeftGame();
}

void TFmain::ApplySettings() {
    ApplyTrayIcon();
    ApplySammyVisibility();
    ApplySoundMenu();
    ApplyBonusLabel();
    for (QLabel* picture : {ui->Sam1, ui->Sam2, ui->Sam4})
        picture->setVisible(false);
    ui->Sam3->setVisible(true);
    RequestSolve();
}

void TFmain::ApplyTrayIcon() {
    if (Taskicon) Taskicon->SetVisible(GameSettings.ShowTrayIcon);
    // Whether the desktop has a notification area is a question to it: the
    // window's start does not wait for the answer, the menu asks as it opens.
    if (!constructing) ShowMinimiseCommand();
}

void TFmain::closeEvent(QCloseEvent* event) {
    try {
        FormClose();
        event->accept();
        // Hidden to the notification area, the window is no longer one the
        // toolkit counts when it decides that the last window has closed.
        if (WindowHidden) QCoreApplication::quit();
    } catch (const std::exception& error) {
        // The settings could not be kept: stay open so nothing is lost.
        event->ignore();
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
}

void TFmain::FormClose() {
    LeaveGame();
    KeepRecords();
}

void TFmain::m_BeendenClick() {
    close();
}

void TFmain::m_aboutClick() {
    if (FAbout) FAbout->exec();
}

// ---------------------------------------------------------------- dice, rolls and holds

bool TFmain::CheatMode() const {
    return game.CheatMode();
}

QLabel* TFmain::Die(int index) const {
    const std::array<QLabel*, DiceCount> dice = {ui->W1, ui->W2, ui->W3, ui->W4, ui->W5};
    return dice.at(IndexFromOne(index));
}

QFrame* TFmain::Marker(int index) const {
    const std::array<QFrame*, DiceCount> markers = {ui->R1, ui->R2, ui->R3, ui->R4, ui->R5};
    return markers.at(IndexFromOne(index));
}

void TFmain::b_startClick() {
    // Every roll command takes the last roll's tips away, even a refused one;
    // a roll draws once, with its own tips.
    if (!game.CanRoll()) {
        if (GameSettings.ShowTips) {
            ClearMarks();
            NoteMove(); // the tips put out stay out
        }
        Refuse(game.IsOver() ? Refusal::GameOver : Refusal::NoRollLeft);
        return;
    }
    if (GameSettings.ShowTips) marks.fill(false);
    // The draws keep their order: the sound, Sammy's picture, the free dice,
    // Sammy's line.
    sounds->Roll();
    ShowSammyPicture();
    game.Roll(Random, CurrentPoints());
    const SammyRemark remark = ChooseRemark();
    const RollEvaluation evaluation = EvaluateRoll();
    Draw();
    sounds->Combinations(evaluation.sounds);
    SayChanges();
    // Sammy's advice is news where his own line stands; the roll's lines say
    // what the dice line says already.
    const bool sammy = GameSettings.ShowSammy;
    Say(narration->Roll(sammy && !evaluation.phrase ? remark : SammyRemark{},
                        sammy ? ui->SamTalk->text() : QString()));
    NoteMove();
}

void TFmain::ToggleHold(int index) {
    if (!game.ToggleHold(index)) {
        Refuse(game.IsOver() ? Refusal::GameOver : Refusal::NotRolled);
        return;
    }
    NoteMove();
    Draw();
    sounds->Hold();
    SayChanges();
    // The focused die says its new state itself.
    if (!Die(index)->hasFocus()) Say(narration->Hold(index));
}

void TFmain::W1Click() {
    ToggleHold(1);
}
void TFmain::W2Click() {
    ToggleHold(2);
}
void TFmain::W3Click() {
    ToggleHold(3);
}
void TFmain::W4Click() {
    ToggleHold(4);
}
void TFmain::W5Click() {
    ToggleHold(5);
}

void TFmain::m_NeuesSpielClick() {
    if (!constructing) LapseLeftOffer(false);
    KeepGame();
    game.NewGame(); // cheat mode ends with the game
    gameKept = false;
    if (gamePoints) {
        gamePoints.reset();
        ApplyBonusLabel();
    }
    ClearMarks(); // draws the new game and tells the screen readers
    if (!constructing) Say(narration->NewGame());
}

// ---------------------------------------------------------------- the score card

QLineEdit* TFmain::CategoryField(int place) const {
    const std::array<QLineEdit*, CategoryCount> fields = {
        ui->Einer,   ui->Zweier, ui->Dreier,      ui->Vierer,      ui->Funfer,
        ui->Sechser, ui->Paar,   ui->DreierPasch, ui->ViererPasch, ui->Fullhouse,
        ui->KlStr,   ui->GrStr,  ui->Quintra,     ui->Chance};
    return fields.at(IndexFromOne(place));
}

QLabel* TFmain::CategoryLabel(int place) const {
    const std::array<QLabel*, CategoryCount> labels = {
        ui->l_1er,    ui->l_2er,    ui->l_3er,     ui->l_4er,    ui->l_5er,
        ui->l_6er,    ui->l_paar,   ui->l_3pasch,  ui->l_4pasch, ui->l_fullhouse,
        ui->l_kleine, ui->l_grosse, ui->l_quintra, ui->l_chance};
    return labels.at(IndexFromOne(place));
}

PointValues TFmain::CurrentPoints() const {
    return gamePoints.value_or(GameSettings.Points);
}

void TFmain::EnterCategory(int place) {
    // The last roll's tips stay lit until the next roll command or a new game.
    if (!game.Enter(place, CurrentPoints())) {
        if (game.IsOver())
            Refuse(Refusal::GameOver);
        else
            Refuse(State.Card.Slot(place).Taken ? Refusal::Taken : Refusal::NotRolled, place);
        return;
    }
    NoteMove();
    Draw();
    sounds->Entry();
    SayChanges();
    if (game.IsOver()) {
        EndGame(TEnd::Finished, narration->Entry(place));
    } else {
        Say(narration->Entry(place));
    }
}

void TFmain::EinerClick() {
    EnterCategory(Einer);
}
void TFmain::ZweierClick() {
    EnterCategory(Zweier);
}
void TFmain::DreierClick() {
    EnterCategory(Dreier);
}
void TFmain::ViererClick() {
    EnterCategory(Vierer);
}
void TFmain::FunferClick() {
    EnterCategory(Funfer);
}
void TFmain::SechserClick() {
    EnterCategory(Sechser);
}
void TFmain::PaarClick() {
    EnterCategory(Paar);
}
void TFmain::DreierPaschClick() {
    EnterCategory(DreierPasch);
}
void TFmain::ViererPaschClick() {
    EnterCategory(ViererPasch);
}
void TFmain::FullhouseClick() {
    EnterCategory(Fullhouse);
}
void TFmain::KlStrClick() {
    EnterCategory(KlStr);
}
void TFmain::GrStrClick() {
    EnterCategory(GrStr);
}
void TFmain::QuintraClick() {
    EnterCategory(Quintra);
}
void TFmain::ChanceClick() {
    EnterCategory(Chance);
}

// ---------------------------------------------------------------- the whole game drawn

namespace {
// A display field's text, set only when it changes: a screen reader hears of
// every text set, even the same one again.
void ShowText(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}
} // namespace

void TFmain::Draw() {
    const GameState& state = game.State();
    ui->Versuch1->setText(tr("%1. Versuch").arg(std::max<int>(state.RollCount, 1)));
    for (int i = 1; i <= DiceCount; ++i) {
        const int value = state.Dice[IndexFromOne(i)];
        if (value >= 0 && value <= 6) {
            const QPixmap& face = faces[static_cast<std::size_t>(value)];
            if (Die(i)->pixmap().cacheKey() != face.cacheKey()) Die(i)->setPixmap(face);
        }
        SetPaletteColor(Marker(i), QPalette::Window, game.IsHeld(i) ? MarkRed : ButtonFace());
    }

    // An empty field is a category still free; a taken one shows its points,
    // also when they are none.
    const QColor unmarked = palette().color(QPalette::Window);
    for (int place = 1; place <= CategoryCount; ++place) {
        const CategorySlot& slot = state.Card.Slot(place);
        ShowText(CategoryField(place), slot.Taken ? QString::number(slot.Points) : QString());
        SetPaletteColor(CategoryLabel(place), QPalette::Window,
                        IsMarked(place) ? MarkRed : unmarked);
    }
    const CardTotals totals = game.Totals();
    ShowText(ui->ZWPunkte1, QString::number(totals.part1Sum));
    ShowText(ui->Bonus, QString::number(totals.bonus));
    for (QLineEdit* field : {ui->PunkteT1_1, ui->PunkteT1_2})
        ShowText(field, QString::number(totals.part1Total));
    for (QLineEdit* field : {ui->PunkteT2_1, ui->PunkteT2_2})
        ShowText(field, QString::number(totals.part2Total));
    ShowText(ui->GesPunkte, QString::number(totals.grandTotal));

    ui->m_Schummelmodus->setChecked(game.CheatMode());
    ui->l_schummelmodus->setVisible(game.CheatMode());
    ui->l_normalmodus->setVisible(!game.CheatMode());
}

// ---------------------------------------------------------------- marks, evaluation, Sammy

void TFmain::ClearMarks() {
    marks.fill(false);
    Draw();
    SayChanges();
}

bool TFmain::IsMarked(int place) const {
    return marks.at(IndexFromOne(place));
}

// What the roll tells: Sammy's line and the tips it marks, added to those lit;
// the sounds are the caller's to play.
RollEvaluation TFmain::EvaluateRoll() {
    RollEvaluation evaluation =
        EvaluateDice(game.State().Dice, game.State().Card, GameSettings.ShowTips);
    if (evaluation.phrase) SetSamTalk(Translated(*evaluation.phrase));
    for (int place : evaluation.marks)
        marks.at(IndexFromOne(place)) = true;
    return evaluation;
}

void TFmain::ShowSammyPicture() {
    const int p = Random(4) + 1;
    const std::array<QLabel*, 4> pictures = {ui->Sam1, ui->Sam2, ui->Sam3, ui->Sam4};
    if (p < 1 || p > static_cast<int>(pictures.size())) return; // a broken draw keeps him as he is
    // Only the pictures that change are hidden or shown: each tells a reader.
    QLabel* shown = pictures[IndexFromOne(p)];
    for (QLabel* picture : pictures)
        if (picture != shown) picture->setVisible(false);
    shown->setVisible(true);
}

void TFmain::Sam1Click() {
    ChooseRemark();
}

SammyRemark TFmain::ChooseRemark() {
    const int rollCount = game.State().RollCount;
    if (rollCount == 0) return {};
    const int r = Random(10) + 1;
    const auto line = SammyPhrase(r, rollCount, game.State().Dice);
    if (!line) return {};
    SetSamTalk(Translated(*line));
    return {ui->SamTalk->text(), AdvisedDie(r, rollCount)};
}

void TFmain::SetSamTalk(const QString& line) {
    ui->SamTalk->setText(KeepSpacedWordsWhole(line));
    FitSamTalk();
}

void TFmain::SamTalkClick() {
    ShowMessage(tr("Sammy sagt: %1").arg(ui->SamTalk->text()));
}

// ---------------------------------------------------------------- the four windows

namespace {
// The toolkit ends the program with exit() when the display goes away; the
// exit handlers must not take the window down then, with the toolkit half gone
// beneath it. Only DestroyForms destroys it.
struct TMainWindowHolder {
    std::unique_ptr<TFmain> window;
    ~TMainWindowHolder() { static_cast<void>(window.release()); }
};
TMainWindowHolder MainWindow;
} // namespace

void CreateForms() {
    // The accessibility bridge first: it connects to the session bus as it
    // starts, which, in a session that publishes no bus address, starts a
    // helper process. That costs least while the program is still small.
    QAccessible::isActive();
    // The windows' pictures are decoded on the side while the main window gets
    // its fonts ready.
    PreloadPictureFolder(QStringLiteral(":/pictures"));
    MainWindow.window = std::make_unique<TFmain>();
    Fmain = MainWindow.window.get();
    FAbout = new TFAbout(Fmain);
    FHigh = new TFHigh(Fmain);
    FSetup = new TFSetup(Fmain);
    QObject::connect(FSetup, &TFSetup::SettingsAccepted, Fmain, &TFmain::ApplyAcceptedSettings);
    QObject::connect(FSetup, &TFSetup::AboutRequested, Fmain, &TFmain::m_aboutClick);
}

void DestroyForms() {
    FAbout = nullptr;
    FHigh = nullptr;
    FSetup = nullptr;
    Fmain = nullptr;
    MainWindow.window.reset();
}
