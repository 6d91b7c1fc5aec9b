#pragma once

#include "rules/scoring.h"
#include "solver/solver.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>

// Moves in the words of the analysis windows: an entry says what it gives now,
// and one that gives nothing strikes the category.
class MoveWords {
    Q_DECLARE_TR_FUNCTIONS(MoveWords)

public:
    static QString CategoryName(int place);
    // „Fullhouse“ eintragen (30 Punkte), „Quintra“ streichen.
    static QString Entry(int place, std::int32_t points);
    // 6 6 halten, alle Würfel neu würfeln, alle Würfel halten.
    static QString Hold(const HeldDice& hold, const DiceValues& dice);
    // A move of the position, entries scored with the points given.
    static QString Move(const solver::Move& move, const DiceValues& dice,
                        const PointValues& points);
    // 1,46 Punkte; 242 Punkte; 1 Punkt.
    static QString Points(std::int64_t cents);
    static QString WholePoints(std::int64_t points);
};
