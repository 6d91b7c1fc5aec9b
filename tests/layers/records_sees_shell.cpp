// Must not build: the settings dialog asks for the About box by a signal.
#include "shell/uabout.h"
