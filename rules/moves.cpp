/*
 * Converts a move list into a blank-separated token text and parses it back. Point values appear
 * as a "p" token only where they differ from the values written last, and the parser carries the
 * last "p" values into each following roll and entry. A roll or an entry that comes before any "p"
 * token therefore makes the text invalid. Hold and cheat tokens carry no values. A single
 * malformed token makes the whole parse give nothing.
 */
#include "moves.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts only a decimal number that fills the whole text: "12a", an empty text or a value beyond
// the int range give none. from_chars also accepts a leading minus, so "-3" parses.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads one number per field of PointValueOrder, in that order, taking each from the text before
// the next comma; one comma too many or too few gives none.
std::optional<PointValues> ValuesFrom(std::string_view text) {
    PointValues values;
    for (std::size_t i = 0; i < PointValueOrder.size(); ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == PointValueOrder.size();
        // Every field except the last must be followed by a comma, and the last must not be.
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const auto value = Whole(text.substr(0, comma));
        if (!value) return std::nullopt;
        values.*PointValueOrder[i] = *value;
        if (!last) text.remove_prefix(comma + 1);
    }
    return values;
}

} // namespace

std::string MovesText(const std::vector<Move>& moves) {
    std::string text;
    std::optional<PointValues> written;
    const auto token = [&text](const std::string& t) {
        if (!text.empty()) text += ' ';
        text += t;
    };
    for (const Move& move : moves) {
        const bool valued = move.kind == Move::Kind::Roll || move.kind == Move::Kind::Enter;
        // Compares against the values written last, not the previous move's; written starts empty,
        // so the first roll or entry always writes a "p" token.
        if (valued && written != move.values) {
            std::string values = "p";
            for (std::size_t i = 0; i < PointValueOrder.size(); ++i)
                values += (i ? "," : "") + std::to_string(move.values.*PointValueOrder[i]);
            token(values);
            written = move.values;
        }
        switch (move.kind) {
        case Move::Kind::Roll: {
            std::string roll = "r";
            for (int value : move.dice)
                roll += static_cast<char>('0' + value);
            token(roll);
            break;
        }
        case Move::Kind::Hold:
            token("h" + std::to_string(move.index));
            break;
        case Move::Kind::Enter:
            token("e" + std::to_string(move.index));
            break;
        case Move::Kind::Cheat:
            token(move.on ? "c1" : "c0");
            break;
        }
    }
    return text;
}

std::optional<std::vector<Move>> MovesFromText(const std::string& text) {
    std::vector<Move> moves;
    std::optional<PointValues> values;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string_view token = rest.substr(0, blank);
        // The last token has no blank after it, so rest becomes empty and the loop ends. Two
        // blanks in a row or a trailing blank produce an empty token, which fails.
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (token.empty()) return std::nullopt;
        const std::string_view body = token.substr(1);
        Move move;
        switch (token[0]) {
        case 'p':
            values = ValuesFrom(body);
            if (!values) return std::nullopt;
            // A "p" token sets the values for the tokens that follow but is not a move, so
            // continue skips the push.
            continue;
        case 'r':
            if (!values || body.size() != DiceCount) return std::nullopt;
            move.kind = Move::Kind::Roll;
            for (std::size_t i = 0; i < DiceCount; ++i) {
                // Any character other than the digits 1 to 6 gives a value outside 1..6 and is
                // refused.
                move.dice[i] = body[i] - '0';
                if (move.dice[i] < 1 || move.dice[i] > 6) return std::nullopt;
            }
            move.values = *values;
            break;
        case 'h': {
            const auto die = Whole(body);
            if (!die || *die < 1 || *die > DiceCount) return std::nullopt;
            move.kind = Move::Kind::Hold;
            move.index = *die;
            break;
        }
        case 'e': {
            const auto place = Whole(body);
            if (!values || !place || *place < 1 || *place > CategoryCount) return std::nullopt;
            move.kind = Move::Kind::Enter;
            move.index = *place;
            move.values = *values;
            break;
        }
        case 'c':
            if (body != "0" && body != "1") return std::nullopt;
            move.kind = Move::Kind::Cheat;
            move.on = body == "1";
            break;
        default:
            return std::nullopt;
        }
        moves.push_back(move);
    }
    return moves;
}
