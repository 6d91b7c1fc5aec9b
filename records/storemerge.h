#pragma once

#include "records/unituser.h"

// Two copies of the game on one store, or a hand that changed it while the game
// ran: what a save keeps of both.

struct TStoredRecords {
    TGameSettings settings;
    THighScores scores;
    bool operator==(const TStoredRecords& other) const;
};

// The records a save writes, given what this copy read from the store (base),
// what it holds now (ours) and what the store holds now (disk). A value changed
// on one side only keeps that change; changed on both, this copy's wins. The
// list is the best ten of both, each entry once; but where the point values
// changed, the list that goes with the points written stands (a change of the
// points empties the list, and entries made under other points do not mix).
TStoredRecords MergedRecords(const TStoredRecords& base, const TStoredRecords& ours,
                             const TStoredRecords& disk);
