#pragma once

#include "records/unituser.h"

#include <QDate>
#include <QString>
#include <cstdint>

// The rules of entering a finished game into the top-ten list, free of any window.
// A list place (1 to 10) is a line of the list; a card place (rules/scoring.h)
// is a category.

// What the end of a game earns: nothing for a cheater, no place, or a place.
struct TGameEnd {
    enum class TKind { Cheater, NoPlace, Place } kind = TKind::NoPlace;
    int listPlace = 0; // 1 to 10 for a place, else 0

    bool operator==(const TGameEnd&) const = default;
};

// A game ended in cheat mode earns nothing, whatever its total.
TGameEnd ListPlaceFor(bool cheatMode, std::int32_t total, const THighScores& scores);

// The list place, 1 to 10, that a total earns, or 0 for none. On a list in
// descending order the new entry goes directly below the lowest entry whose score
// is at least the total, so an older equal score stays ahead.
int ListPlaceForTotal(std::int32_t total, const THighScores& scores);

// Moves the entries from the list place down one place each to make room; the
// old tenth entry is lost, and nothing moves for place 10.
void MakeRoomAt(THighScores& scores, int listPlace);

// Makes room at the list place and puts the total there, dated as the list keeps
// dates, under the name "Unbekannt" until the player names it.
THighScoreEntry& EnterTotal(THighScores& scores, int listPlace, std::int32_t total,
                            const QDate& day);

// A date as the list keeps and shows it, whatever the desktop's language:
// day.month.year, "17.12.2026".
QString ListDate(const QDate& day);

// A name as the list keeps it: one line of at most NameCapacity characters (as
// a reader counts them), never cut inside one.
QString ListName(const QString& name);
