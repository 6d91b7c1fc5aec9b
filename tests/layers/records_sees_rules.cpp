// Builds: the settings hold the rules' point values.
#include "rules/scoring.h"
#include "records/unituser.h"
