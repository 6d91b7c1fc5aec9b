#pragma once

#include <QDialog>

// Shown modally from the main window; lives for the whole run.
class TFAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFAbout(QWidget* parent = nullptr);
};

extern TFAbout* FAbout;
