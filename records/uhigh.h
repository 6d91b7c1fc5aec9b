#pragma once

#include <QDialog>

// Shown modally from the main window; lives for the whole run.
class TFHigh : public QDialog {
    Q_OBJECT

public:
    explicit TFHigh(QWidget* parent = nullptr);
};

extern TFHigh* FHigh;
