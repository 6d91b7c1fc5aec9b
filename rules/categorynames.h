#pragma once

#include "rules/phrase.h"

// The names of the fourteen categories as the card shows them ("3 er Pasch"),
// by card place, to be translated where they are shown; a place outside 1..14
// gives an empty phrase. The card, the rules, the hints, the statistics and
// the export all name the categories from here.
TPhrase CategoryPhrase(int place);
