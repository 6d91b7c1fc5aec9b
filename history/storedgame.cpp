/*
 * Builds the history's summary of one game and writes a game's decision record as a line of
 * space-separated tokens, then reads it back. RecordText writes the starting card, then a
 * point-value token whenever the values change, then one roll or entry token for each decision.
 * RecordFromText walks the tokens in order while keeping a running card and the current values, so
 * that each decision gets the card and values in force when it was made. CardAfter replays the
 * entries onto the starting card, and Summarise turns a record and its card into a StoredGame.
 */
#include "storedgame.h"

#include "rules/numbering.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace {

// One token per decision, separated by blanks:
//   p<q>,<fh>,<ss>,<ls>,<bonus>   the point values from here on
//   s<place>,<points>  b<bonus>   the card the record began with
//   r|f<roll><5 dice><5 holds>    roll again (f: a free roll of cheat mode)
//   e<roll><5 dice>,<place>,<points>,<bonus>   an entry
bool SameValues(const Decision& a, const Decision& b) {
    // Compares only the point values. RecordText uses it to write a p token only when the values
    // differ from the previous decision's.
    return a.values == b.values;
}

// Always returns at least one part, and neighbouring separators give empty parts. Example: "a  b"
// gives "a", "", "b", and an empty text gives one empty string.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        parts.emplace_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

// The whole text must be one number; trailing characters, an empty text or a value outside int32
// give nothing. from_chars accepts a leading minus sign.
std::optional<std::int32_t> Number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Exactly count comma-separated numbers. Example: "1,2" asked for 3 gives nothing.
std::optional<std::vector<std::int32_t>> Numbers(std::string_view text, std::size_t count) {
    const auto parts = Split(text, ',');
    if (parts.size() != count) return std::nullopt;
    std::vector<std::int32_t> values;
    for (const auto& part : parts) {
        const auto value = Number(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// "<roll><5 dice>" at the front of a token's body.
bool ReadRollAndDice(std::string_view body, Decision& decision) {
    // Needs the roll digit and DiceCount dice digits. The roll count must be 1–9 and each die 1–6.
    if (body.size() < 6) return false;
    decision.rollCount = body[0] - '0';
    if (decision.rollCount < 1 || decision.rollCount > 9) return false;
    for (std::size_t i = 0; i < DiceCount; ++i) {
        const int value = body[1 + i] - '0';
        if (value < 1 || value > 6) return false;
        decision.dice[i] = value;
    }
    return true;
}

} // namespace

// Marks each entered place as taken with its points. The bonus comes from the last entry, since
// each entry carries the bonus after it.
ScoreCard CardAfter(const GameRecord& record) {
    ScoreCard card = record.start;
    for (const Decision& decision : record.decisions) {
        if (!decision.enter) continue;
        card.Slot(decision.place) = {true, decision.points};
        card.Bonus = decision.bonus;
    }
    return card;
}

// Points are stored only for taken places, so an unfilled category stays empty. The total comes
// from Totals of the card that is passed in, not from the record.
StoredGame Summarise(const GameRecord& record, const ScoreCard& card, bool cheat, bool finished,
                     std::int64_t playedAt) {
    StoredGame game;
    game.playedAt = playedAt;
    game.finished = finished;
    game.cheat = cheat;
    game.total = Totals(card).grandTotal;
    for (int place = 1; place <= CategoryCount; ++place)
        if (card.Slot(place).Taken) game.points[IndexFromOne(place)] = card.Slot(place).Points;
    game.bonus = card.Bonus;
    // A record with no decisions keeps the default values.
    if (!record.decisions.empty()) game.values = record.decisions.back().values;
    // Every roll leads to one decision, so each roll's dice are seen once.
    for (const Decision& decision : record.decisions)
        if (IsQuintra(decision.dice)) ++game.quintras;
    return game;
}

std::string RecordText(const GameRecord& record) {
    std::ostringstream out;
    const char* gap = "";
    // Only taken places are written, and the starting bonus is written only if it is not zero.
    for (int place = 1; place <= CategoryCount; ++place) {
        const CategorySlot& slot = record.start.Slot(place);
        if (!slot.Taken) continue;
        out << gap << 's' << place << ',' << slot.Points;
        gap = " ";
    }
    if (record.start.Bonus != 0) {
        out << gap << 'b' << record.start.Bonus;
        gap = " ";
    }
    const Decision* previous = nullptr;
    for (const Decision& d : record.decisions) {
        // A p token comes before the first decision and again whenever the values change, so each
        // decision's values can be rebuilt when the record is read.
        if (!previous || !SameValues(*previous, d)) {
            const PointValues& v = d.values;
            out << gap << 'p' << v.quintra << ',' << v.fullHouse << ',' << v.smallStraight << ','
                << v.largeStraight << ',' << v.bonus;
            gap = " ";
        }
        previous = &d;
        // Example: a roll-again at roll 1 with dice 3 3 5 2 6 and the first two held is written as
        // r13352611000. An entry at roll 2 into place 12 for 9 points with bonus 0 is
        // e233526,12,9,0.
        out << gap << (d.enter ? 'e' : d.freeRoll ? 'f' : 'r') << d.rollCount;
        gap = " ";
        for (int value : d.dice)
            out << value;
        if (d.enter) {
            out << ',' << d.place << ',' << d.points << ',' << d.bonus;
        } else {
            for (bool held : d.hold)
                out << (held ? '1' : '0');
        }
    }
    return out.str();
}

// Any malformed token fails the whole text. An empty text gives an empty record.
std::optional<GameRecord> RecordFromText(const std::string& text) {
    GameRecord record;
    ScoreCard card;
    PointValues values;
    bool begun = false;
    for (const std::string& token : Split(text, ' ')) {
        if (token.empty()) {
            // Split gives one empty token for an empty text. Elsewhere an empty token means a
            // leading, trailing or doubled blank, and the text is rejected.
            if (text.empty()) break;
            return std::nullopt;
        }
        const std::string_view body = std::string_view(token).substr(1);
        switch (token[0]) {
        case 's': {
            const auto n = Numbers(body, 2);
            // Starting-card tokens are accepted only before the first roll or entry, and the place
            // must lie in 1..CategoryCount.
            if (begun || !n || (*n)[0] < 1 || (*n)[0] > CategoryCount) return std::nullopt;
            card.Slot((*n)[0]) = {true, (*n)[1]};
            record.start = card;
            break;
        }
        case 'b': {
            const auto n = Number(body);
            if (begun || !n) return std::nullopt;
            card.Bonus = *n;
            record.start = card;
            break;
        }
        // A p token may come anywhere and sets the values for every decision after it.
        case 'p': {
            const auto n = Numbers(body, 5);
            if (!n) return std::nullopt;
            values.quintra = (*n)[0];
            values.fullHouse = (*n)[1];
            values.smallStraight = (*n)[2];
            values.largeStraight = (*n)[3];
            values.bonus = (*n)[4];
            break;
        }
        case 'r':
        case 'f': {
            begun = true;
            Decision d;
            // The body is exactly 11 characters: one roll digit, five dice and five hold flags.
            if (body.size() != 11 || !ReadRollAndDice(body, d)) return std::nullopt;
            for (std::size_t i = 0; i < DiceCount; ++i) {
                const char h = body[6 + i];
                if (h != '0' && h != '1') return std::nullopt;
                d.hold[i] = h == '1';
            }
            d.freeRoll = token[0] == 'f';
            // Each decision stores the card as it stood before the decision.
            d.card = card;
            d.values = values;
            record.decisions.push_back(d);
            break;
        }
        case 'e': {
            begun = true;
            Decision d;
            // The roll digit and dice are followed by a comma at index 6, then place, points and
            // bonus.
            if (body.size() < 7 || body[6] != ',' || !ReadRollAndDice(body, d)) return std::nullopt;
            const auto n = Numbers(body.substr(7), 3);
            // An entry into a place already taken, whether from the start card or from an earlier
            // entry, fails the text.
            if (!n || (*n)[0] < 1 || (*n)[0] > CategoryCount || card.Slot((*n)[0]).Taken)
                return std::nullopt;
            d.enter = true;
            d.place = (*n)[0];
            d.points = (*n)[1];
            d.bonus = (*n)[2];
            d.card = card;
            d.values = values;
            record.decisions.push_back(d);
            // The card is updated after the decision is stored, so that later decisions see this
            // entry.
            card.Slot(d.place) = {true, d.points};
            card.Bonus = d.bonus;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return record;
}
