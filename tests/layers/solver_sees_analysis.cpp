// Must not build: the solver lies below the analysis.
#include "analysis/gamerecord.h"
