// The main window for a player without a mouse or without sight: the focus
// moves through the dice and the card, keys do what clicks do, and a screen
// reader hears each control by name and state.
#include "umain.h"

#include "ui_umain.h"

#include "game/accessiblecontrol.h"
#include "game/announcer.h"
#include "game/focusring.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace {

// Space and Return press a die or a field. The number pad's Enter is a screen
// reader's own key ("where am I"): when the reader answers late it reaches the
// window, and must never hold a die or enter a roll.
bool IsPress(const QKeyEvent* key) {
    if (key->modifiers() != Qt::NoModifier) return false;
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return;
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

// Home and End lead to the card's first and last category, Page Up and Page
// Down to the next free one above or below. The number pad's are a reader's.
int PlaceAfterJump(int place, const QKeyEvent* key, const ScoreCard& card) {
    if (key->modifiers() != Qt::NoModifier) return place;
    const auto freeFrom = [&card, place](int step) {
        for (int next = place + step; next >= 1 && next <= CategoryCount; next += step)
            if (!card.Slot(next).Taken) return next;
        return place;
    };
    switch (key->key()) {
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return CategoryCount;
    case Qt::Key_PageUp:
        return freeFrom(-1);
    case Qt::Key_PageDown:
        return freeFrom(1);
    default:
        return place;
    }
}

bool IsJump(const QKeyEvent* key) {
    return key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
           key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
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
        MakeAccessible(die, {QAccessible::CheckBox, [this, i] { return narration->DieName(i); },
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
                               [this, place] { return narration->FieldName(place); },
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
    SetUpCategoryKeys();
    announcer = new Announcer(ui->centralwidget);
    ui->b_start->setFocus();
}

// A letter per category enters the roll there, as a click on its field does,
// wherever the focus is in the window; with Shift it only takes the focus there.
// A key repeats the last line said in full.
void TFmain::SetUpCategoryKeys() {
    narration = std::make_unique<Narration>(
        game, marks, [this](int place) { return CategoryName(place); },
        [this] { return CurrentPoints(); });
    for (int place = 1; place <= CategoryCount; ++place) {
        QLineEdit* field = CategoryField(place);
        const int letter = Qt::Key_A + (place - 1);
        auto* enter = new QShortcut(QKeySequence(letter), this);
        enter->setObjectName(QStringLiteral("Taste_%1").arg(field->objectName()));
        connect(enter, &QShortcut::activated, this, clickHandlers.value(field));
        auto* go = new QShortcut(QKeySequence(Qt::SHIFT | letter), this);
        connect(go, &QShortcut::activated, field, [field] { field->setFocus(Qt::TabFocusReason); });
    }
    auto* again = new QShortcut(QKeySequence(tr("W", "the key that repeats the last line")), this);
    again->setObjectName(QStringLiteral("WiederholenTaste"));
    connect(again, &QShortcut::activated, this, &TFmain::SayAgain);
}

QString TFmain::CategoryName(int place) const {
    return CategoryLabel(place)->text();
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
        const int next = IsJump(key) ? PlaceAfterJump(place, key, State.Card)
                                     : PlaceAfterArrow(place, key->key());
        if (next != place) CategoryField(next)->setFocus(Qt::TabFocusReason);
        // The arrows never move the text cursor of a field that only displays.
        return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
               key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || IsJump(key);
    }
    return false;
}

// A roll tells a reader in a handful of events: the line says the news, and a
// name is told only for the control with the focus. Another control's name is
// told as the focus reaches it, so a reader never reads an old one.
void TFmain::SayChanges() {
    if (!ReadersListen()) return;
    for (int i = 1; i <= DiceCount; ++i)
        if (toldReaders.HeldChanged(i, game.IsHeld(i))) SayChecked(Die(i));
    if (QWidget* focus = QApplication::focusWidget()) SayNameOnFocus(focus);
}

void TFmain::SayNameOnFocus(QObject* control) {
    if (!ReadersListen()) return;
    for (int i = 1; i <= DiceCount; ++i)
        if (control == Die(i) && toldReaders.Renamed(control, narration->DieName(i)))
            SayName(Die(i));
    for (int place = 1; place <= CategoryCount; ++place)
        if (control == CategoryField(place) &&
            toldReaders.Renamed(control, narration->FieldName(place)))
            SayName(CategoryField(place));
}

void TFmain::Say(const QString& line) {
    Say(SpokenLine{line, line});
}

void TFmain::Say(const SpokenLine& line) {
    lastSaid = line;
    announcer->Say(line.brief);
}

void TFmain::SayAgain() {
    announcer->Say(lastSaid.full);
}

// The screen and the sounds stay as they are; only a reader hears why.
void TFmain::Refuse(Refusal why, int place) {
    announcer->Say(narration->Refused(why, place));
}
