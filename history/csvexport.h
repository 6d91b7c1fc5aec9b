#pragma once

#include "history/storedgame.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The games as a table for a spreadsheet: UTF-8, a header line, one line per
// game, comma-separated, a point as the decimal sign; an empty field where
// there is nothing (a category not taken, a game not judged).
QByteArray CsvOf(const std::vector<StoredGame>& games);

// quintra --export-csv FILE: every game of the history into FILE, "-" being
// the standard output. The exit code; a fault is told on the standard error.
int ExportHistoryCsv(const QString& target);
