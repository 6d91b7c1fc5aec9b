#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFAbout;
}

// The About box: the game's name and version, the maker's logo and the links
// to the maker. Shown modally from the main window; lives for the whole run.
class TFAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFAbout(QWidget* parent = nullptr);
    ~TFAbout() override;

public slots:
    void FormCreate();
    void Mail1Click();
    void Web1Click();
    void b_schliessenClick();

private:
    void SetUpLook();

    std::unique_ptr<Ui::TFAbout> ui;
};

extern TFAbout* FAbout;
