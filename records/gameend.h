#pragma once

#include "records/unituser.h"

#include <cstdint>

// The rules of entering a finished game into the top-ten list.

// The place, 1 to 10, that a total earns in the list, or 0 for none. On a list in
// descending order the new entry goes directly below the lowest entry whose score
// is at least the total, so an older equal score stays ahead.
int PlaceForTotal(std::int32_t total, const THighScores& scores);

// Moves the entries from the place down one place each to make room; the old
// tenth entry is lost, and nothing moves for place 10.
void MakeRoomAt(THighScores& scores, int place);
