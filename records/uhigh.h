#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFHigh;
}
class QLabel;
class TWave;

// The top-ten list as ten lines of fixed-pitch text; the line of the place in
// Tag is marked in red. Shown modally from the main window; lives for the whole run.
class TFHigh : public QDialog {
    Q_OBJECT

public:
    explicit TFHigh(QWidget* parent = nullptr);
    ~TFHigh() override;

    // The place to mark, 1 to 10, or 0 for none. Cleared whenever the window closes.
    int Tag = 0;

    TWave* Tada1 = nullptr; // the fanfare

    // The text of the line for a place of the list.
    static QString LineText(int place);

public slots:
    void FormPaint();
    void b_schliessenClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Line(int place) const;

    std::unique_ptr<Ui::TFHigh> ui;
    bool fanfareDue = false;
};

extern TFHigh* FHigh;
