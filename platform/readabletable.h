#pragma once

class QAbstractItemView;

// A table a screen reader reads from its first row: entering it makes the first
// row current (where none is) and reads the current row, not only the table's
// size; Tab leaves it for the next control instead of walking its cells.
void ReadFromFirstRow(QAbstractItemView* table);
