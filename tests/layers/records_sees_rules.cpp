// Builds: the settings hold the rules' point values.
#include "records/unituser.h"
#include "rules/scoring.h"
