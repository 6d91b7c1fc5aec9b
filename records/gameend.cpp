#include "gameend.h"

#include "platform/characters.h"

namespace {

std::int32_t ScoreAt(const THighScores& scores, int place) {
    return scores.at(static_cast<std::size_t>(place - 1)).Score;
}

} // namespace

TGameEnd JudgeGameEnd(bool cheatMode, std::int32_t total, const THighScores& scores) {
    if (cheatMode) return {TGameEnd::TKind::Cheater, 0};
    const int place = PlaceForTotal(total, scores);
    return place == 0 ? TGameEnd{TGameEnd::TKind::NoPlace, 0}
                      : TGameEnd{TGameEnd::TKind::Place, place};
}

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

THighScoreEntry& EnterTotal(THighScores& scores, int place, std::int32_t total, const QDate& day) {
    MakeRoomAt(scores, place);
    THighScoreEntry& entry = scores.at(static_cast<std::size_t>(place - 1));
    entry = {DefaultName, total, ListDate(day).left(DateCapacity)};
    return entry;
}

QString ListDate(const QDate& day) {
    // Digits only, so no language can change it; the list has always read so.
    return QStringLiteral("%1.%2.%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

QString ListName(const QString& name) {
    return LeftCharacters(OneLine(name), NameCapacity);
}
