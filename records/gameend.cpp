#include "gameend.h"

namespace {

std::int32_t ScoreAt(const THighScores& scores, int place) {
    return scores.at(static_cast<std::size_t>(place - 1)).Score;
}

} // namespace

int PlaceForTotal(std::int32_t total, const THighScores& scores) {
    // Walked from the bottom up, as the list was always filled, so that a list
    // edited out of order by hand still gives the place it always gave.
    int place = HighScoreCount;
    while (place > 1 && total > ScoreAt(scores, place))
        --place;
    if (total <= ScoreAt(scores, place) && place < HighScoreCount) ++place;
    return total > ScoreAt(scores, place) ? place : 0;
}

void MakeRoomAt(THighScores& scores, int place) {
    if (place < 1 || place > HighScoreCount) return;
    for (int i = HighScoreCount - 1; i >= place; --i)
        scores[static_cast<std::size_t>(i)] = scores[static_cast<std::size_t>(i - 1)];
}
