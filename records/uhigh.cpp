#include "uhigh.h"

#include "ui_uhigh.h"

#include "platform/centring.h"
#include "platform/characters.h"
#include "platform/fonts.h"
#include "platform/palette.h"
#include "records/sounds.h"
#include "records/unituser.h"
#include "rules/numbering.h"
#include "tools/RuvoTools.h"

#include <QDate>
#include <QLocale>
#include <QStyle>

TFHigh* FHigh = nullptr;

namespace {

QFont Font(const QString& family, int pixelSize) {
    return PixelFont(family, pixelSize, true);
}

// Whether the text holds right-to-left letters or direction controls, which
// would otherwise turn the whole line round (the date left, the place right).
bool TurnsDirection(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The name in its column of 20 characters, padded by characters as a reader
// counts them; a name written right to left keeps its own order inside an
// isolate and leaves the line's order alone.
QString NameColumn(const QString& name) {
    const QString line = OneLine(name);
    const QString padding(std::max(0, NameCapacity - CharacterCount(line)), u' ');
    if (!TurnsDirection(line)) return line + padding;
    constexpr QChar FirstStrongIsolate(0x2068);
    constexpr QChar PopDirectionalIsolate(0x2069);
    return FirstStrongIsolate + line + PopDirectionalIsolate + padding;
}

// The list as a screen reader says it when the window opens. Its lines sit in
// a titled group, which the toolkit names as their label, and a reader passes
// over labelled lines: the window describes itself with them instead.
// The list keeps its dates as dd.MM.yyyy; a reader hears them in the form of
// the language played in ("December 17, 2026" in English).
QString DateForReaders(const QString& stored) {
    const QDate date = QDate::fromString(stored, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid()) return stored;
    return QLocale(QLocale::English)
        .toString(date, TFHigh::tr("dd.MM.yyyy", "a date in the list as a screen reader hears it"));
}

QString ListForReaders() {
    QStringList lines;
    for (int place = 1; place <= HighScoreCount; ++place) {
        const THighScoreEntry& entry = HighScores.at(IndexFromOne(place));
        lines << TFHigh::tr("%1. Platz: %2, %3 Punkte, %4.")
                     .arg(place)
                     .arg(OneLine(ShownName(entry.Name)))
                     .arg(entry.Score)
                     .arg(OneLine(DateForReaders(entry.Date)));
    }
    return lines.join(u' ');
}

} // namespace

TFHigh::TFHigh(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFHigh>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(401, 393);
    ui->box_topten->setFont(Font(QStringLiteral("Arial"), 13));
    QFont fixed = Font(QStringLiteral("Courier New"), 11);
    fixed.setStyleHint(QFont::TypeWriter); // any fixed-pitch font where Courier New is missing
    for (int place = 1; place <= HighScoreCount; ++place) {
        Line(place)->setFont(fixed);
        // Names are the players' own text, never markup.
        Line(place)->setTextFormat(Qt::PlainText);
    }
    ui->b_schliessen->setFont(Font(QStringLiteral("Arial"), 13));
    connect(ui->b_schliessen, &QPushButton::clicked, this, &TFHigh::b_schliessenClick);

    Tada1 = LoadSound(this, "Tada1");
}

TFHigh::~TFHigh() = default;

QLabel* TFHigh::Line(int place) const {
    const std::array<QLabel*, HighScoreCount> lines = {
        ui->Nr1, ui->Nr2, ui->Nr3, ui->Nr4, ui->Nr5, ui->Nr6, ui->Nr7, ui->Nr8, ui->Nr9, ui->Nr10};
    return lines.at(IndexFromOne(place));
}

QString TFHigh::LineText(int place) {
    const THighScoreEntry& entry = HighScores.at(IndexFromOne(place));
    const QString prefix =
        place < 10 ? QStringLiteral(" %1) ").arg(place) : QStringLiteral("%1) ").arg(place);
    const QString name = OneLine(ShownName(entry.Name));
    // A line holding an isolate starts with a left-to-right mark, so that it
    // reads left to right whatever the name.
    const QString start = TurnsDirection(name) ? QStringLiteral("\u200E") : QString();
    return start + prefix + NameColumn(name) + PadLeft(QString::number(entry.Score), 5) +
           QStringLiteral(" [") + OneLine(entry.Date) + u']';
}

void TFHigh::showEvent(QShowEvent* event) {
    // The style's icon takes a search through the icon themes: not before it is seen.
    if (ui->b_schliessen->icon().isNull())
        ui->b_schliessen->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Once per showing: repaints (a window dragged across this one) stay silent.
    fanfareDue = true;
    CentreOnScreen(this);
    FormPaint();
    setAccessibleDescription(ListForReaders());
    QDialog::showEvent(event);
}

void TFHigh::hideEvent(QHideEvent* event) {
    // However the window is closed, the next showing from the menu marks nothing.
    Tag = 0;
    fanfareDue = false;
    QDialog::hideEvent(event);
}

void TFHigh::paintEvent(QPaintEvent* event) {
    FormPaint();
    QDialog::paintEvent(event);
}

void TFHigh::FormPaint() {
    if (fanfareDue) {
        fanfareDue = false;
        Play(SoundGroup::Other, Tada1);
    }
    // Rebuilt from the list each time, so the window always shows the current list.
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int place = 1; place <= HighScoreCount; ++place) {
        QLabel* line = Line(place);
        line->setText(LineText(place));
        line->adjustSize();
        SetPaletteColor(line, QPalette::Window, place == Tag ? MarkRed : face);
    }
}

void TFHigh::b_schliessenClick() {
    Tag = 0;
    close();
}
