#include "uhigh.h"

TFHigh* FHigh = nullptr;

TFHigh::TFHigh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFHigh"));
    setWindowTitle(QStringLiteral("Bestenliste"));
}
