#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ProgramTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const QString& text) {
    ShowBox(QMessageBox::Critical, text);
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 const std::function<void(const QString&)>& edited) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // Wide enough that the caption stays readable in the title bar.
    if (auto* field = box.findChild<QLineEdit*>())
        field->setMinimumWidth(box.fontMetrics().horizontalAdvance(caption) + 40);
    if (edited) QObject::connect(&box, &QInputDialog::textValueChanged, edited);
    return box.exec() == QDialog::Accepted ? box.textValue() : defaultText;
}

bool AskRetryOrGoOn(const QString& text, const QString& retryText, const QString& goOnText) {
    QMessageBox box(QMessageBox::Warning, ProgramTitle(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* retry = box.addButton(retryText, QMessageBox::AcceptRole);
    box.addButton(goOnText, QMessageBox::DestructiveRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(retry); // dismissing the question asks it again rather than lose data
    box.exec();
    return box.clickedButton() == retry;
}
