#include "logging.h"

// Only critical messages pass unless the logging rules say otherwise.
Q_LOGGING_CATEGORY(lcSound, "quintra.sound", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcPictures, "quintra.pictures", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcSolver, "quintra.solver", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcInstance, "quintra.instance", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcStore, "quintra.store", QtCriticalMsg)
