#pragma once

#include "rules/phrase.h"
#include "solver/solver.h"

// The words the hint, the analysis and the command line use for moves, as
// phrases to be translated where they are shown.
namespace solver {

// "6 6 6 6 halten", "alle Würfel neu würfeln" or "„Quintra“ eintragen".
TPhrase MovePhrase(const Move& move, const DiceValues& dice);

} // namespace solver
