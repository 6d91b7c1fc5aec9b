#include "dialogs.h"

#include "application.h"
#include "characters.h"
#include "readableline.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

namespace {

// Keeps a field to one line of at most so many characters as a reader counts
// them: the field's own limit counts UTF-16 units, so it would refuse an emoji
// as the last character, or cut one in half.
class TCharacterLimit : public QValidator {
public:
    TCharacterLimit(int limit, QLineEdit* field) : QValidator(field), limit(limit), field(field) {}

    State validate(QString& input, int& pos) const override {
        input = OneLine(input);
        if (CharacterCount(input) <= limit) return Acceptable;
        // Typing at the limit is refused; what is pasted is taken up to the limit.
        if (CharacterCount(field->text()) >= limit) return Invalid;
        input = LeftCharacters(input, limit);
        pos = std::min(pos, static_cast<int>(input.size()));
        return Acceptable;
    }

private:
    int limit;
    QLineEdit* field;
};

// The window a box opens over. A Wayland compositor places a dialog only by
// its parent window (centred on it), and there the program may have no active
// window yet (before the compositor hands it the keyboard, or while it is
// hidden): then the box belongs to the program's main window on screen.
QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

// A message box sizes itself to its text; a spacer as wide as its title keeps
// the title whole.
void KeepTitleWhole(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowBox(QMessageBox::Icon icon, const QString& text,
             Qt::TextInteractionFlags interaction = Qt::NoTextInteraction) {
    QMessageBox box(icon, ProgramTitle(), text, QMessageBox::Ok, DialogParent());
    if (interaction != Qt::NoTextInteraction) box.setTextInteractionFlags(interaction);
    // Text to copy takes the focus, so the keys can select and copy it (Enter
    // still presses OK, Tab leads to it).
    if (interaction.testFlag(Qt::TextSelectableByKeyboard))
        if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            text->setFocus();
    KeepTitleWhole(box);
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
                 int maxLength, const std::function<void(const QString&)>& edited) {
    QInputDialog box(DialogParent());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    // The text box is made here, before it has a text to tell a reader about.
    box.setInputMode(QInputDialog::TextInput);
    if (auto* field = box.findChild<QLineEdit*>()) {
        MakeLineReadable(field);
        if (maxLength > 0) field->setValidator(new TCharacterLimit(maxLength, field));
        field->setAccessibleName(prompt);
        // The box takes its size from its layout: the field carries the width
        // the title needs.
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(TitleWidth(caption) - margins.left() - margins.right());
    }
    box.setTextValue(defaultText);
    if (edited) QObject::connect(&box, &QInputDialog::textValueChanged, edited);
    return box.exec() == QDialog::Accepted ? box.textValue() : defaultText;
}

int TitleWidth(const QString& title) {
    // Window managers set titles in a bold face, often a little larger than
    // the dialogs' text, beside an icon and three buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    constexpr int IconAndButtons = 120;
    return QFontMetrics(font).horizontalAdvance(title) + IconAndButtons;
}

void FitTitle(QWidget* window) {
    const int needed = TitleWidth(window->windowTitle());
    if (window->minimumWidth() >= needed) return;
    if (window->maximumWidth() < needed) window->setMaximumWidth(needed);
    window->setMinimumWidth(needed);
}

void ShowAddressNotOpened(const QString& address) {
    ShowBox(QMessageBox::Information,
            QCoreApplication::translate("Dialogs",
                                        "Die Adresse konnte nicht geöffnet werden: Es ist kein "
                                        "Programm dafür eingerichtet.\n\nDu kannst sie von hier "
                                        "kopieren:\n%1")
                .arg(address),
            Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool AskRetryOrGoOn(const QString& text, const QString& retryText, const QString& goOnText) {
    QMessageBox box(QMessageBox::Warning, ProgramTitle(), text, QMessageBox::NoButton,
                    DialogParent());
    QPushButton* retry = box.addButton(retryText, QMessageBox::AcceptRole);
    box.addButton(goOnText, QMessageBox::DestructiveRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(retry); // dismissing the question asks it again rather than lose data
    box.exec();
    return box.clickedButton() == retry;
}
