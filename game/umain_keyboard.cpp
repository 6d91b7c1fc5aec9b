// The main window for a player without a mouse or without sight: the focus
// moves through the dice and the card, keys do what clicks do, and a screen
// reader hears each control by name and state.
#include "umain.h"

#include "ui_umain.h"

#include "game/accessiblecontrol.h"
#include "game/announcer.h"
#include "game/focusring.h"

#include <QKeyEvent>
#include <QShortcut>

namespace {

bool IsPress(const QKeyEvent* key) {
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
           key->key() == Qt::Key_Enter;
}

constexpr int PartOneRows = 6;

// Where an arrow key leads from a place on the card: up and down through the
// card in its order, left and right to the same row of the other part.
int PlaceAfterArrow(int place, int key) {
    switch (key) {
    case Qt::Key_Up:
        return std::max(place - 1, 1);
    case Qt::Key_Down:
        return std::min(place + 1, CategoryCount);
    case Qt::Key_Left:
        return place > PartOneRows ? std::min(place - PartOneRows, PartOneRows) : place;
    case Qt::Key_Right:
        return place <= PartOneRows ? place + PartOneRows : place;
    default:
        return place;
    }
}

} // namespace

// The dice and the fields take the focus from Tab and the arrows, not from a
// click: a mouse player's Space stays on the button he used last.
void TFmain::SetUpKeyboard() {
    auto* ring = new FocusRing(this);
    QWidget* previous = ui->b_start;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 1; i <= DiceCount; ++i) {
        QLabel* die = Die(i);
        die->setFocusPolicy(Qt::TabFocus);
        ring->Add(die, 3);
        chain(die);
        MakeAccessible(die, {QAccessible::CheckBox, [this, i] { return DieName(i); },
                             [this, i] { return game.IsHeld(i); }, clickHandlers.value(die)});
    }
    HideFromReaders(ui->Panel3); // the hold markers: each die says whether it is held
    // The dice's frame has no name of its own (the toolkit would lend it the
    // console's, which the reader has just said): a reader passes over it.
    MakeAccessible(ui->Panel1, {QAccessible::Client, [] { return QString(); }, {}, {}});
    for (int place = 1; place <= CategoryCount; ++place) {
        QLineEdit* field = CategoryField(place);
        field->setFocusPolicy(Qt::TabFocus);
        ring->Add(field, -3);
        chain(field);
        MakeAccessible(field, {QAccessible::Button,
                               [this, place] { return FieldName(place); },
                               {},
                               clickHandlers.value(field)});
        // The field says its category and what it holds: the row's label,
        // picture and unit would only say it again.
        HideFromReaders(CategoryLabel(place));
        if (auto* unit = findChild<QLabel*>(QStringLiteral("l_%1_Punkte").arg(field->objectName())))
            HideFromReaders(unit);
    }
    for (QLabel* example :
         {ui->Image1, ui->Image2, ui->Image3, ui->Image4, ui->Image5, ui->Image6, ui->Image7,
          ui->Image8, ui->Image9, ui->Image10, ui->Image11, ui->Image12, ui->Image13, ui->Image15})
        HideFromReaders(example);
    for (QFrame* rule : {ui->Bevel1, ui->Bevel2, ui->Bevel3, ui->Bevel4})
        HideFromReaders(rule);
    for (QPushButton* button : {ui->b_neues_spiel, ui->b_bestenliste, ui->b_about, ui->b_beenden})
        chain(button);
    for (QPushButton* button :
         {ui->b_start, ui->b_neues_spiel, ui->b_bestenliste, ui->b_about, ui->b_beenden})
        ring->Add(button, -3);

    const std::array<std::pair<QLineEdit*, QString>, 7> sums = {{
        {ui->ZWPunkte1, tr("Summe Teil 1")},
        {ui->Bonus, tr("Bonus")},
        {ui->PunkteT1_1, tr("Punkte Teil 1")},
        {ui->PunkteT1_2, tr("Punkte Teil 1")},
        {ui->PunkteT2_1, tr("Punkte Teil 2")},
        {ui->PunkteT2_2, tr("Punkte Teil 2")},
        {ui->GesPunkte, tr("Gesamtpunkte")},
    }};
    for (const auto& [field, name] : sums)
        field->setAccessibleName(name);
    ui->SamTalk->setAccessibleDescription(tr("Sammy sagt"));
    for (QLabel* sammy : {ui->Sam1, ui->Sam2, ui->Sam3, ui->Sam4})
        sammy->setAccessibleName(tr("Sammy"));
    ui->Image14->setAccessibleName(tr("Helvox"));

    // Holding by number works wherever the focus is in the window.
    for (int i = 1; i <= DiceCount; ++i) {
        auto* hold = new QShortcut(this);
        hold->setKeys(
            {QKeySequence(Qt::Key_0 + i), QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + i))});
        connect(hold, &QShortcut::activated, this, clickHandlers.value(Die(i)));
    }
    // So does the roll: a plain key, since under a screen reader Alt often
    // opens the menu bar instead. It calls the handler itself, without the
    // button's delay.
    auto* roll = new QShortcut(this);
    roll->setObjectName(QStringLiteral("WuerfelTaste"));
    roll->setKeys({QKeySequence(Qt::Key_0), QKeySequence(Qt::KeypadModifier | Qt::Key_0)});
    connect(roll, &QShortcut::activated, this, &TFmain::b_startClick);
    announcer = new Announcer(ui->centralwidget);
    ui->b_start->setFocus();
}

bool TFmain::BoardKey(QObject* control, QKeyEvent* key) {
    const auto handler = clickHandlers.constFind(control);
    if (handler == clickHandlers.cend()) return false;
    if (IsPress(key)) {
        (*handler)();
        return true;
    }
    for (int i = 1; i <= DiceCount; ++i) {
        if (control != Die(i)) continue;
        if (key->key() == Qt::Key_Left && i > 1) Die(i - 1)->setFocus(Qt::TabFocusReason);
        if (key->key() == Qt::Key_Right && i < DiceCount) Die(i + 1)->setFocus(Qt::TabFocusReason);
        return key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    }
    for (int place = 1; place <= CategoryCount; ++place) {
        if (control != CategoryField(place)) continue;
        const int next = PlaceAfterArrow(place, key->key());
        if (next != place) CategoryField(next)->setFocus(Qt::TabFocusReason);
        // The arrows never move the text cursor of a field that only displays.
        return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
               key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    }
    return false;
}

QString TFmain::DieName(int index) const {
    const int value = State.Dice[static_cast<std::size_t>(index - 1)];
    if (value == 0) return tr("Würfel %1: noch nicht gewürfelt").arg(index);
    return tr("Würfel %1: %2").arg(index).arg(value);
}

QString TFmain::FieldName(int place) const {
    const QString category = CategoryLabel(place)->text();
    const CategorySlot& slot = State.Card.Slot(place);
    if (slot.Taken) return tr("%1: %2 Punkte").arg(category).arg(slot.Points);
    if (!game.CanEnter(place)) {
        // The tips stay lit after an entry, until the next roll command.
        if (IsMarked(place)) return tr("%1: frei, Tipp des letzten Wurfs").arg(category);
        return tr("%1: frei").arg(category);
    }
    const QString text =
        IsMarked(place) ? tr("%1: frei, passt, jetzt %2 Punkte") : tr("%1: frei, jetzt %2 Punkte");
    return text.arg(category).arg(::ScoreCategory(place, State.Dice, CurrentPoints()));
}

// Only what changed is announced, so a reader does not repeat the whole card
// after every roll.
void TFmain::TellReaders() {
    if (!QAccessible::isActive()) return;
    for (int i = 1; i <= DiceCount; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        if (const QString name = DieName(i); name != spokenDice[at]) {
            spokenDice[at] = name;
            AnnounceName(Die(i));
        }
        if (game.IsHeld(i) != spokenHeld[at]) {
            spokenHeld[at] = game.IsHeld(i);
            AnnounceChecked(Die(i));
        }
    }
    for (int place = 1; place <= CategoryCount; ++place) {
        const auto at = static_cast<std::size_t>(place - 1);
        if (const QString name = FieldName(place); name != spokenFields[at]) {
            spokenFields[at] = name;
            AnnounceName(CategoryField(place));
        }
    }
}

void TFmain::Speak(const QString& words) {
    pendingSpeech.append(words);
}

void TFmain::SpeakNow() {
    if (pendingSpeech.isEmpty()) return;
    announcer->Say(pendingSpeech.join(QLatin1Char(' ')));
    pendingSpeech.clear();
}

// "2. Versuch: 3, 5, 5, 2, 1. Gehalten: Würfel 1, 2."
QString TFmain::RollWords() const {
    QStringList values;
    QStringList held;
    for (int i = 1; i <= DiceCount; ++i) {
        values.append(QString::number(State.Dice[static_cast<std::size_t>(i - 1)]));
        if (game.IsHeld(i)) held.append(QString::number(i));
    }
    const QString separator = tr(", ", "between the values of the dice");
    if (held.isEmpty())
        return tr("%1. Versuch: %2.").arg(State.RollCount).arg(values.join(separator));
    return tr("%1. Versuch: %2. Gehalten: Würfel %3.")
        .arg(State.RollCount)
        .arg(values.join(separator), held.join(separator));
}

QString TFmain::HoldWords(int index) const {
    const int value = State.Dice[static_cast<std::size_t>(index - 1)];
    return game.IsHeld(index) ? tr("Würfel %1: %2 gehalten.").arg(index).arg(value)
                              : tr("Würfel %1: %2 nicht gehalten.").arg(index).arg(value);
}

QString TFmain::EntryWords(int place) const {
    return tr("%1: %2 Punkte eingetragen, Gesamtpunkte %3.")
        .arg(CategoryLabel(place)->text())
        .arg(State.Card.Slot(place).Points)
        .arg(game.Totals().grandTotal);
}

// The turn to come, counted from the categories already taken.
QString TFmain::TurnWords() const {
    int taken = 0;
    for (int place = 1; place <= CategoryCount; ++place)
        if (State.Card.Slot(place).Taken) ++taken;
    return tr("Runde %1 von %2.").arg(taken + 1).arg(CategoryCount);
}
