/*
 * Chooses Sammy's remark from a draw r and the turn's roll count, as phrases in the "Sammy"
 * context that German renders or a window translates. During rolls one and two, draws 1..5 advise
 * clicking the die at that position, naming it by its value and by how many dice show that value.
 * Other draws, and every draw from the third roll on, give fixed remarks.
 */
#include "sammy.h"

#include <array>

namespace {

constexpr const char* Context = "Sammy";

constexpr std::array<const char*, 6> NumberWords = {
    QT_TRANSLATE_NOOP("Sammy", "Eins"), QT_TRANSLATE_NOOP("Sammy", "Zwei"),
    QT_TRANSLATE_NOOP("Sammy", "Drei"), QT_TRANSLATE_NOOP("Sammy", "Vier"),
    QT_TRANSLATE_NOOP("Sammy", "Fünf"), QT_TRANSLATE_NOOP("Sammy", "Sechs")};
constexpr std::array<const char*, 6> Plurals = {
    QT_TRANSLATE_NOOP("Sammy", "%1 Einsen"), QT_TRANSLATE_NOOP("Sammy", "%1 Zweier"),
    QT_TRANSLATE_NOOP("Sammy", "%1 Dreier"), QT_TRANSLATE_NOOP("Sammy", "%1 Vieren"),
    QT_TRANSLATE_NOOP("Sammy", "%1 Fünfen"), QT_TRANSLATE_NOOP("Sammy", "%1 Sechsen")};

constexpr const char* NoChance = QT_TRANSLATE_NOOP("Sammy", "Du hast doch eh keine Chance!");
constexpr const char* Awful = QT_TRANSLATE_NOOP("Sammy", "Bist Du schlecht!");
constexpr const char* Offended = QT_TRANSLATE_NOOP("Sammy", "Jetzt bin ich beleidigt!");

TPhrase Line(const char* source, std::vector<TPhrase> arguments = {}) {
    return TPhrase{Context, source, {}, std::move(arguments)};
}

} // namespace

TPhrase DicePhrase(int value, const DiceValues& dice) {
    if (value < 1 || value > 6) return {};
    const auto index = IndexFromOne(value);
    const int n = CountValues(dice)[static_cast<std::size_t>(value)];
    // n counts the dice showing the value; 0 or 1 gives the bare number word. Example: value 4
    // with three fours gives "%1 Vieren" filled with 3.
    if (n <= 1) return Line(NumberWords[index]);
    return Line(Plurals[index], {TPhrase::Number(n)});
}

std::string DiceText(int value, const DiceValues& dice) {
    return German(DicePhrase(value, dice));
}

int AdvisedDie(int r, int rollCount) {
    // Example: r 3 on roll 2 advises die 3; r 3 on roll 3, or r 7 on roll 1, gives 0.
    return rollCount >= 1 && rollCount < 3 && r >= 1 && r <= 5 ? r : 0;
}

std::optional<TPhrase> SammyPhrase(int r, int rollCount, const DiceValues& dice) {
    if (rollCount == 0) return std::nullopt;
    // From the third roll on, draws are grouped: up to 6 gives the no-chance remark, 7 and 8 a
    // line about luck, 9 the awful remark, and anything above it the offended one.
    if (rollCount >= 3) {
        if (r <= 6) return Line(NoChance);
        if (r <= 8)
            return Line(QT_TRANSLATE_NOOP("Sammy", "Tja, Glück in der Liebe, Pech im Spiel!"));
        if (r == 9) return Line(Awful);
        return Line(Offended);
    }
    if (AdvisedDie(r, rollCount) > 0)
        return Line(
            QT_TRANSLATE_NOOP("Sammy", "Wenn Du mich fragst, solltest Du die %1 anklicken!"),
            {DicePhrase(dice[IndexFromOne(r)], dice)});
    // This is reached on rolls one and two only when r lies outside 1..5; a draw of 0 or less also
    // ends in the default case.
    switch (r) {
    case 6:
        return Line(NoChance);
    case 7:
        return Line(QT_TRANSLATE_NOOP("Sammy", "An Deiner Stelle, würde ich nochmal neu würfeln"));
    case 8:
        return Line(QT_TRANSLATE_NOOP("Sammy", "Tja, Glück in der Liebe, Glück im Spiel!"));
    case 9:
        return Line(Awful);
    default:
        return Line(Offended);
    }
}

std::optional<std::string> SammyLine(int r, int rollCount, const DiceValues& dice) {
    if (const auto phrase = SammyPhrase(r, rollCount, dice)) return German(*phrase);
    return std::nullopt;
}
