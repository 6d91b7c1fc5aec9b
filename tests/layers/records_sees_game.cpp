// Must not build: the records lie below the main window.
#include "game/umain.h"
