#pragma once

#include <QLoggingCategory>

// Failures the player does not see, by area. Silent unless switched on, e.g.
//   QT_LOGGING_RULES="quintra.*=true" quintra
Q_DECLARE_LOGGING_CATEGORY(lcSound)    // quintra.sound
Q_DECLARE_LOGGING_CATEGORY(lcPictures) // quintra.pictures
Q_DECLARE_LOGGING_CATEGORY(lcSolver)   // quintra.solver
Q_DECLARE_LOGGING_CATEGORY(lcInstance) // quintra.instance
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // quintra.store
