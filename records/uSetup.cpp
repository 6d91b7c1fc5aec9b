#include "uSetup.h"

TFSetup* FSetup = nullptr;

TFSetup::TFSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFSetup"));
    setWindowTitle(QStringLiteral("Einstellungen"));
}
