#include "cheatpassword.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {
// The password box's texts.
struct CheatPasswordBox {
    Q_DECLARE_TR_FUNCTIONS(CheatPasswordBox)
};
} // namespace

QString CapitalsAZ(const QString& text) {
    QString capitals = text;
    for (QChar& c : capitals)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return capitals;
}

bool CheatPasswordMatches(const QString& typed, const QString& password) {
    // Nothing typed never opens it, even where a store holds an empty password.
    return !typed.isEmpty() && CapitalsAZ(typed) == CapitalsAZ(password);
}

bool AskForCheatMode(QWidget* parent, const QString& password) {
    QInputDialog box(parent);
    box.setWindowTitle(CheatPasswordBox::tr("Schummelpasswort eingeben"));
    box.setLabelText(CheatPasswordBox::tr("Passwort"));
    box.setInputMode(QInputDialog::TextInput);
    // Whoever watches the screen should not learn the password.
    box.setTextEchoMode(QLineEdit::Password);
    box.setTextValue(QString());
    box.setOkButtonText(CheatPasswordBox::tr("OK"));
    box.setCancelButtonText(CheatPasswordBox::tr("Abbrechen"));
    // Room for the title in the box's frame.
    if (auto* line = box.findChild<QLineEdit*>()) line->setMinimumWidth(300);
    if (box.exec() != QDialog::Accepted) return false;
    return CheatPasswordMatches(box.textValue(), password);
}
