#pragma once

#include <QDialog>

// Shown modally from the main window; lives for the whole run.
class TFSetup : public QDialog {
    Q_OBJECT

public:
    explicit TFSetup(QWidget* parent = nullptr);
};

extern TFSetup* FSetup;
