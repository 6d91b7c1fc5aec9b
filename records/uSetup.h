#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFSetup;
}
class QSpinBox;

// The settings dialog. It works on a copy in its controls: accepting takes them
// into the settings and reports it (SettingsAccepted), cancelling takes nothing.
// Shown modally from the main window; lives for the whole run.
class TFSetup : public QDialog {
    Q_OBJECT

public:
    explicit TFSetup(QWidget* parent = nullptr);
    ~TFSetup() override;

    // Copies the settings into the controls.
    void FillSetupControls();

public slots:
    void FormCreate();
    void c_soundsClick();
    void f_quintraClick();
    void f_BonusClick();
    void f_fullhouseClick();
    void f_klstrClick();
    void f_grstrClick();
    void b_aboutClick();
    void b_undoClick();
    void b_annehmenClick();
    void b_abbrechenClick();

signals:
    // The settings now hold what the player accepted; whoever shows them applies them.
    void SettingsAccepted();
    // "Über..." was pressed: the window that owns the About box opens it.
    void AboutRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void WarnOfReset();
    std::array<QSpinBox*, 5> PointFields() const;

    std::unique_ptr<Ui::TFSetup> ui;
};

extern TFSetup* FSetup;
