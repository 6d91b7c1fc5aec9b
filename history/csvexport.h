#pragma once

#include "history/storedgame.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The games as a table for a spreadsheet: UTF-8, a header line, one line per
// game, comma-separated, CRLF at each line's end, a point as the decimal sign,
// the date in ISO 8601 with its offset from UTC; an empty field where there is
// nothing (a category not taken, a game not judged).
QByteArray CsvOf(const std::vector<StoredGame>& games);

// Writes a table to `target` atomically; a new file gets what the player's
// umask allows, as any file they write. `error` says why it failed.
bool WriteCsv(const QString& target, const QByteArray& csv, QString& error);

// quintra --export-csv FILE: every game of the history into FILE, "-" being
// the standard output. The exit code; a fault is told on the standard error.
int ExportHistoryCsv(const QString& target);
