// Must not build: the solver lies beside the records, not below them.
#include "solver/solver.h"
