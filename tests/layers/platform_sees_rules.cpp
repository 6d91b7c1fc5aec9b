// Must not build: the platform is the bottom layer and knows no game.
#include "rules/phrase.h"
