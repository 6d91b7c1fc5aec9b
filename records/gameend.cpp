#include "gameend.h"

#include "platform/characters.h"
#include "rules/numbering.h"

namespace {

std::int32_t ScoreAt(const THighScores& scores, int listPlace) {
    return scores.at(IndexFromOne(listPlace)).Score;
}

} // namespace

TGameEnd ListPlaceFor(bool cheatMode, std::int32_t total, const THighScores& scores) {
    if (cheatMode) return {TGameEnd::TKind::Cheater, 0};
    const int listPlace = ListPlaceForTotal(total, scores);
    return listPlace == 0 ? TGameEnd{TGameEnd::TKind::NoPlace, 0}
                          : TGameEnd{TGameEnd::TKind::Place, listPlace};
}

int ListPlaceForTotal(std::int32_t total, const THighScores& scores) {
    // Walked from the bottom up, as the list was always filled, so that a list
    // edited out of order by hand still gives the list place it always gave.
    int listPlace = HighScoreCount;
    while (listPlace > 1 && total > ScoreAt(scores, listPlace))
        --listPlace;
    if (total <= ScoreAt(scores, listPlace) && listPlace < HighScoreCount) ++listPlace;
    return total > ScoreAt(scores, listPlace) ? listPlace : 0;
}

void MakeRoomAt(THighScores& scores, int listPlace) {
    if (listPlace < 1 || listPlace > HighScoreCount) return;
    for (int i = HighScoreCount - 1; i >= listPlace; --i)
        scores[static_cast<std::size_t>(i)] = scores[static_cast<std::size_t>(i - 1)];
}

THighScoreEntry& EnterTotal(THighScores& scores, int listPlace, std::int32_t total,
                            const QDate& day) {
    MakeRoomAt(scores, listPlace);
    THighScoreEntry& entry = scores.at(IndexFromOne(listPlace));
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
