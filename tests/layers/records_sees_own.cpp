// Builds: a layer's users see its headers.
#include "records/uSetup.h"
#include "records/unituser.h"
