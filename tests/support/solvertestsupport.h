#pragma once

#include "solver/solver.h"

#include <initializer_list>
#include <utility>

// A card on which every place but the open ones is taken; the taken part-1
// places add up to `upperSum` and the part-2 places to `lowerPoints`.
inline ScoreCard CardWithOpen(std::initializer_list<int> open, int upperSum = 0,
                              int lowerPoints = 0) {
    ScoreCard card;
    for (int place = 1; place <= CategoryCount; ++place)
        card.Slot(place).Taken = true;
    for (int place : open)
        card.Slot(place).Taken = false;
    bool upperDone = false;
    bool lowerDone = false;
    for (int place = 1; place <= CategoryCount; ++place) {
        CategorySlot& slot = card.Slot(place);
        if (!slot.Taken) continue;
        if (place <= LastPlaceOfPart1 && !upperDone) {
            slot.Points = upperSum;
            upperDone = true;
        } else if (place > LastPlaceOfPart1 && !lowerDone) {
            slot.Points = lowerPoints;
            lowerDone = true;
        }
    }
    return card;
}

// A card on which, with 3 6 6 4 5 after the second roll, rolling again for the
// small straight already there is exactly as good as entering it: it cannot be
// lost. In doubles the two differ by a hair.
inline ScoreCard CardWithEqualMoves() {
    ScoreCard card;
    for (const auto& [place, points] : {std::pair{Einer, 4},
                                        {Zweier, 8},
                                        {Vierer, 16},
                                        {ViererPasch, 0},
                                        {Fullhouse, 0},
                                        {GrStr, 0},
                                        {Chance, 0}}) {
        card.Slot(place).Taken = true;
        card.Slot(place).Points = points;
    }
    return card;
}
