#include "sammy.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> NumberWords = {"Eins", "Zwei", "Drei",
                                                    "Vier", "Fünf", "Sechs"};
constexpr std::array<const char*, 6> Plurals = {" Einsen", " Zweier", " Dreier",
                                                " Vieren", " Fünfen", " Sechsen"};

} // namespace

std::string DiceText(int value, const DiceValues& dice) {
    if (value < 1 || value > 6) return {};
    const auto index = static_cast<std::size_t>(value - 1);
    const int n = CountValues(dice)[static_cast<std::size_t>(value)];
    if (n <= 1) return NumberWords[index];
    return std::to_string(n) + Plurals[index];
}

std::optional<std::string> SammyLine(int r, int rollCount, const DiceValues& dice) {
    if (rollCount == 0) return std::nullopt;
    if (rollCount >= 3) {
        if (r <= 6) return "Du hast doch eh keine Chance!";
        if (r <= 8) return "Tja, Glück in der Liebe, Pech im Spiel!";
        if (r == 9) return "Bist Du schlecht!";
        return "Jetzt bin ich beleidigt!";
    }
    if (r >= 1 && r <= 5)
        return "Wenn Du mich fragst, solltest Du die " +
               DiceText(dice[static_cast<std::size_t>(r - 1)], dice) + " anklicken!";
    switch (r) {
    case 6:
        return "Du hast doch eh keine Chance!";
    case 7:
        return "An Deiner Stelle, würde ich nochmal neu würfeln";
    case 8:
        return "Tja, Glück in der Liebe, Glück im Spiel!";
    case 9:
        return "Bist Du schlecht!";
    default:
        return "Jetzt bin ich beleidigt!";
    }
}
