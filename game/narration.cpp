/*
 * Builds the sentences a screen reader speaks about the game from the game, the tip marks and the
 * category names and point rules given at construction. Narration only reads: each method looks at
 * the state as it stands when called, so it speaks of a change only once the game has made it.
 * ReaderMemory remembers what each control and each held die last told the reader, so that the
 * caller sends only what changed, until Forget clears it.
 */
#include "narration.h"

#include <algorithm>

Narration::Narration(const Game& game, const TipMarks& tips, CategoryNames names, Points points)
    : game(game), tips(tips), names(std::move(names)), points(std::move(points)) {}

QString Narration::DieName(int index) const {
    // Dice count from 1, and at() throws for an index outside the dice.
    const int value = game.State().Dice.at(static_cast<std::size_t>(index - 1));
    // A die reads 0 until its first roll.
    if (value == 0) return tr("Würfel %1: noch nicht gewürfelt").arg(index);
    return tr("Würfel %1: %2").arg(index).arg(value);
}

// German and English alike say one point, not one points.
QString Narration::PointWords(int points) {
    return points == 1 ? tr("1 Punkt") : tr("%1 Punkte").arg(points);
}

// "3 er, Taste C: frei, passt, jetzt 9 Punkte"
QString Narration::FieldName(int place) const {
    const QString category = tr("%1, Taste %2").arg(names(place)).arg(CategoryKey(place));
    const CategorySlot& slot = game.State().Card.Slot(place);
    // A taken field tells only its points, whether or not its tip is lit.
    if (slot.Taken) return tr("%1: %2").arg(category, PointWords(slot.Points));
    // Where the game refuses an entry, no points are worked out, but a tip from the last roll is
    // still named.
    if (!game.CanEnter(place)) {
        // The tips stay lit after an entry, until the next roll command.
        if (tips.at(static_cast<std::size_t>(place - 1)))
            return tr("%1: frei, Tipp des letzten Wurfs").arg(category);
        return tr("%1: frei").arg(category);
    }
    // The points the current dice would score here, by the point rules given at construction.
    const int now = ScoreCategory(place, game.State().Dice, points());
    return tips.at(static_cast<std::size_t>(place - 1))
               ? tr("%1: frei, passt, jetzt %2").arg(category, PointWords(now))
               : tr("%1: frei, jetzt %2").arg(category, PointWords(now));
}

QString Narration::Fits() const {
    QStringList fitting;
    // Categories are listed in order from 1, only those whose tip is lit.
    for (int place = 1; place <= CategoryCount; ++place)
        if (tips.at(static_cast<std::size_t>(place - 1))) fitting.append(names(place));
    // Empty when no tip is lit, so Roll leaves the sentence out of both lines.
    if (fitting.isEmpty()) return {};
    return tr("Passt: %1.").arg(fitting.join(tr(", ", "between categories")));
}

SpokenLine Narration::Roll(const SammyRemark& remark, const QString& sammyShown) const {
    const GameState& state = game.State();
    QStringList values;
    QStringList held;
    for (int i = 1; i <= DiceCount; ++i) {
        values.append(QString::number(state.Dice.at(static_cast<std::size_t>(i - 1))));
        if (game.IsHeld(i)) held.append(QString::number(i));
    }
    const QString fits = Fits();
    const QString count = tr("%1. Versuch").arg(state.RollCount);

    // Brief line: the values joined by spaces, then the fits, the count and Sammy's advice; dice
    // showing 2 2 5 1 6 on the second roll with no tip give "2 2 5 1 6. 2. Versuch."
    QStringList brief = {values.join(QLatin1Char(' ')) + QLatin1Char('.')};
    if (!fits.isEmpty()) brief.append(fits);
    brief.append(count + QLatin1Char('.'));
    // The advice names a die from 1, and 0 means none; a die that is already held is to be
    // released, any other to be held.
    if (remark.adviceDie > 0)
        brief.append(game.IsHeld(remark.adviceDie)
                         ? tr("Sammy: gib Würfel %1 frei.").arg(remark.adviceDie)
                         : tr("Sammy: halte Würfel %1.").arg(remark.adviceDie));

    const QString separator = tr(", ", "between the values of the dice");
    // The full line starts with the count and the values, then names the held dice by number, the
    // fits and the text Sammy shows.
    QStringList full = {tr("%1: %2.").arg(count, values.join(separator))};
    if (!held.isEmpty()) full.append(tr("Gehalten: Würfel %1.").arg(held.join(separator)));
    if (!fits.isEmpty()) full.append(fits);
    if (!sammyShown.isEmpty()) full.append(tr("Sammy: %1").arg(sammyShown));
    return {brief.join(QLatin1Char(' ')), full.join(QLatin1Char(' '))};
}

QString Narration::Hold(int index) const {
    return game.IsHeld(index) ? tr("Würfel %1 gehalten.").arg(index)
                              : tr("Würfel %1 nicht gehalten.").arg(index);
}

QString Narration::Entry(int place) const {
    const QString entry = tr("%1: %2 eingetragen, Gesamtpunkte %3.")
                              .arg(names(place), PointWords(game.State().Card.Slot(place).Points))
                              .arg(game.Totals().grandTotal);
    // After the last entry there is no next round to name.
    if (game.IsOver()) return entry;
    return entry + QLatin1Char(' ') + Turn();
}

// The turn to come, counted from the categories already taken.
QString Narration::Turn() const {
    // The round is the number of taken categories plus one: with 4 taken it reads "Runde 5 von"
    // followed by CategoryCount.
    int taken = 0;
    for (int place = 1; place <= CategoryCount; ++place)
        if (game.State().Card.Slot(place).Taken) ++taken;
    return tr("Runde %1 von %2.").arg(taken + 1).arg(CategoryCount);
}

QString Narration::NewGame() const {
    return tr("Neues Spiel.") + QLatin1Char(' ') + Turn();
}

QString Narration::End(EndKind kind, int total, int listPlace) const {
    QString line;
    switch (kind) {
    case EndKind::Cheater:
        line = tr("Spielende: %1.").arg(PointWords(total));
        break;
    case EndKind::NoPlace:
        line = tr("Spielende: %1, kein Platz in der Bestenliste.").arg(PointWords(total));
        break;
    case EndKind::Place:
        line = tr("Spielende: %1, %2. Platz.").arg(PointWords(total)).arg(listPlace);
        break;
    }
    // Every end line closes with the hint for a new game.
    return line + QLatin1Char(' ') + tr("F2 beginnt ein neues Spiel.");
}

QString Narration::Refused(Refusal why, int place) const {
    switch (why) {
    case Refusal::NotRolled:
        return tr("Erst würfeln.");
    case Refusal::NoRollLeft:
        return tr("Kein Wurf mehr in dieser Runde.");
    case Refusal::GameOver:
        return tr("Das Spiel ist vorbei: F2 beginnt ein neues.");
    case Refusal::Taken:
        // Taken breaks out to the one sentence that names the category.
        break;
    }
    return tr("%1 ist schon eingetragen.").arg(names(place));
}

bool ReaderMemory::Renamed(const void* control, const QString& name) {
    // A linear search; the control's address serves only as a key and is never dereferenced.
    const auto known = std::find_if(names.begin(), names.end(),
                                    [control](const auto& told) { return told.first == control; });
    if (known == names.end()) {
        // A control never told before counts as renamed, so its first name is always said.
        names.emplace_back(control, name);
        return true;
    }
    if (known->second == name) return false;
    known->second = name;
    return true;
}

bool ReaderMemory::HeldChanged(int index, bool isHeld) {
    // Dice count from 1, and at() throws for an index outside the held list.
    bool& told = held.at(static_cast<std::size_t>(index - 1));
    if (told == isHeld) return false;
    told = isHeld;
    return true;
}

void ReaderMemory::Forget() {
    names.clear();
    // Resetting puts every die at not held, so after Forget a held die is news but a free one is
    // not.
    held = {};
}
