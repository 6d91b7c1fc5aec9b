#pragma once

#include "solver/solver.h"

#include <string>

// The words the hint, the analysis and the command line use for moves.
namespace solver {

// The caption of the category on the card, e.g. "3 er Pasch".
std::string CategoryName(int place);
// "6 6 6 6 halten", "alle Würfel neu würfeln" or "„Quintra“ eintragen".
std::string MoveText(const Move& move, const DiceValues& dice);

} // namespace solver
