/*
 * Edits a copy of GameSettings held in the dialog's controls. FillSetupControls copies the
 * settings in, at construction through FormCreate and again on undo. b_annehmenClick writes the
 * controls back, clears the high scores when any point value changed, asks for a save, emits
 * SettingsAccepted and closes. Cancelling only rejects, so edits stay in the controls until the
 * next fill. PointFields lists the five point fields in one fixed order, which the event filter
 * pairs with the five click handlers.
 */
#include "uSetup.h"

#include "ui_uSetup.h"

#include "platform/centring.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/palette.h"
#include "records/unituser.h"
#include "tools/RuvoTools.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

TFSetup* FSetup = nullptr;

namespace {

// Bounds for a point read back from a field: 750 becomes 500, -3 becomes 0.
constexpr int LowestPoints = 0;
constexpr int HighestPoints = 500;

QFont BoldArial() {
    return PixelFont(QStringLiteral("Arial"), 13, true);
}

// The value a field shows: its whole number, 0 for anything else, within bounds.
std::int32_t FieldValue(const QSpinBox* field) {
    // Reads the field's text rather than its value; when TryTextToInt gives no number,
    // LowestPoints is used and then clamped like any other value.
    return std::clamp(TryTextToInt(field->cleanText()).value_or(LowestPoints), LowestPoints,
                      HighestPoints);
}

} // namespace

TFSetup::TFSetup(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFSetup>()) {
    // Must run first: every ui-> member below is created here.
    ui->setupUi(this);
    // Named by its own title: the toolkit would name a box inside a box by
    // the outer one's.
    ui->p_punkte->setAccessibleName(ui->p_punkte->title());
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(434, 321);
    ui->box_einstellungen->setFont(BoldArial());
    for (QPushButton* button : {ui->b_undo, ui->b_annehmen, ui->b_abbrechen})
        button->setFont(BoldArial());
    for (QSpinBox* field : PointFields()) {
        field->setFont(BoldArial());
        SetPaletteColor(field, QPalette::Text, TextNavy);
        // When editing finishes, an entry out of range is set to the nearest bound instead of the
        // last valid value.
        field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // The warning belongs to a click into the text, not to the arrows.
        if (auto* text = field->findChild<QLineEdit*>()) text->installEventFilter(this);
    }
    // clicked, not toggled, fires only on the player's click, so setChecked in FillSetupControls
    // does not reach this slot.
    connect(ui->c_sounds, &QCheckBox::clicked, this, &TFSetup::c_soundsClick);
    connect(ui->b_about, &QPushButton::clicked, this, &TFSetup::b_aboutClick);
    connect(ui->b_undo, &QPushButton::clicked, this, &TFSetup::b_undoClick);
    connect(ui->b_annehmen, &QPushButton::clicked, this, &TFSetup::b_annehmenClick);
    connect(ui->b_abbrechen, &QPushButton::clicked, this, &TFSetup::b_abbrechenClick);
    FormCreate();
}

TFSetup::~TFSetup() = default;

std::array<QSpinBox*, 5> TFSetup::PointFields() const {
    return {ui->f_quintra, ui->f_Bonus, ui->f_fullhouse, ui->f_klstr, ui->f_grstr};
}

void TFSetup::FormCreate() {
    FillSetupControls();
}

void TFSetup::showEvent(QShowEvent* event) {
    // The style's icons take a search through the icon themes: not before they are seen.
    if (ui->b_about->icon().isNull()) {
        // The guard checks b_about alone because all three icons are set together, so this runs
        // only on the first showing.
        ui->b_about->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
        ui->b_annehmen->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        ui->b_abbrechen->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    }
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TFSetup::FillSetupControls() {
    const TGameSettings& s = GameSettings;
    ui->c_taskicon->setChecked(s.ShowTrayIcon);
    ui->c_sounds->setChecked(s.SoundOn);
    ui->c_wuerfelsound->setChecked(s.DiceSound);
    ui->c_sprache->setChecked(s.SpeechSound);
    ui->c_sonstigesounds->setChecked(s.OtherSound);
    ui->c_sammy->setChecked(s.ShowSammy);
    ui->c_bestenliste->setChecked(s.ShowListAfterLoss);
    ui->c_tipps->setChecked(s.ShowTips);
    // Called directly, since setChecked emits no clicked signal, so the group boxes' enabled state
    // follows the loaded SoundOn.
    c_soundsClick();
    // The fields clamp a stored value outside their bounds.
    ui->f_quintra->setValue(s.Points.quintra);
    ui->f_Bonus->setValue(s.Points.bonus);
    ui->f_fullhouse->setValue(s.Points.fullHouse);
    ui->f_klstr->setValue(s.Points.smallStraight);
    ui->f_grstr->setValue(s.Points.largeStraight);
}

void TFSetup::c_soundsClick() {
    // Only the enabled state changes; each group's checked state is kept and accepted as it
    // stands.
    for (QCheckBox* box : {ui->c_wuerfelsound, ui->c_sprache, ui->c_sonstigesounds})
        box->setEnabled(ui->c_sounds->isChecked());
}

bool TFSetup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Must be in the same order as PointFields: a release in f_Bonus's line edit matches i = 1
        // and calls f_BonusClick.
        const std::array<void (TFSetup::*)(), 5> handlers = {
            &TFSetup::f_quintraClick, &TFSetup::f_BonusClick, &TFSetup::f_fullhouseClick,
            &TFSetup::f_klstrClick, &TFSetup::f_grstrClick};
        const auto fields = PointFields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (watched->parent() == fields[i]) (this->*handlers[i])();
    }
    return QDialog::eventFilter(watched, event);
}

void TFSetup::WarnOfReset() {
    ShowMessage(tr("Bei Veränderung der Werte wird die Highscore gelöscht!"));
}

void TFSetup::f_quintraClick() {
    WarnOfReset();
}
void TFSetup::f_BonusClick() {
    WarnOfReset();
}
void TFSetup::f_fullhouseClick() {
    WarnOfReset();
}
void TFSetup::f_klstrClick() {
    WarnOfReset();
}
void TFSetup::f_grstrClick() {
    WarnOfReset();
}

void TFSetup::b_aboutClick() {
    emit AboutRequested();
}

void TFSetup::b_undoClick() {
    // Refills from GameSettings, which holds the values last accepted, dropping every edit since.
    FillSetupControls();
}

void TFSetup::b_annehmenClick() {
    TGameSettings& s = GameSettings;
    s.ShowTrayIcon = ui->c_taskicon->isChecked();
    s.ShowSammy = ui->c_sammy->isChecked();
    s.ShowTips = ui->c_tipps->isChecked();
    s.ShowListAfterLoss = ui->c_bestenliste->isChecked();
    s.SoundOn = ui->c_sounds->isChecked();
    s.DiceSound = ui->c_wuerfelsound->isChecked();
    s.SpeechSound = ui->c_sprache->isChecked();
    s.OtherSound = ui->c_sonstigesounds->isChecked();

    // Compared with s.Points before it is overwritten: a stored fullHouse of 25 read back as 25
    // keeps the list, and 30 clears it. A stored value that the field clamped when filled reads
    // back different and counts as a change.
    PointValues points;
    points.quintra = FieldValue(ui->f_quintra);
    points.bonus = FieldValue(ui->f_Bonus);
    points.smallStraight = FieldValue(ui->f_klstr);
    points.largeStraight = FieldValue(ui->f_grstr);
    points.fullHouse = FieldValue(ui->f_fullhouse);
    if (points != s.Points) ResetHighScores();
    s.Points = points;
    // Runs after both the settings and the possibly emptied list are set, so one save carries
    // both.
    SaveChangedRecords(TChange::Settings);
    emit SettingsAccepted();
    accept();
}

void TFSetup::b_abbrechenClick() {
    // GameSettings is left untouched.
    reject();
}
