#include "cheatpassword.h"

#include "quintraversion.h"

#include <QFile>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTextStream>

namespace {

// A hand-written line "Schummelpasswort=ab, cd" reads back from an INI file as
// the list {"ab", "cd"}, without the blanks around the comma: take the line as
// it was written instead.
QString RawIniValue(const QString& fileName, const QString& key) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    bool topLevel = true;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            topLevel = line == QStringLiteral("[General]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (topLevel && equals > 0 && line.first(equals).trimmed() == key)
            return line.sliced(equals + 1).trimmed();
    }
    return {};
}

bool IsIniFile(const QSettings& store) {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return store.format() == QSettings::IniFormat;
#else
    return store.format() == QSettings::NativeFormat || store.format() == QSettings::IniFormat;
#endif
}

} // namespace

QString CapitalsAZ(const QString& text) {
    QString capitals = text;
    for (QChar& c : capitals)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return capitals;
}

bool CheatPasswordMatches(const QString& typed, const QString& password) {
    return CapitalsAZ(typed) == CapitalsAZ(password);
}

QString CheatPassword(QSettings& store) {
    const QString key = QString::fromLatin1(CheatPasswordKey);
    const QVariant value = store.value(key);
    if (!value.isValid()) return QString::fromLatin1(DefaultCheatPassword);
    if (value.typeId() == QMetaType::QStringList)
        return IsIniFile(store) ? RawIniValue(store.fileName(), key)
                                : value.toStringList().join(u',');
    return value.toString();
}

QString CheatPassword() {
    QSettings store(QStringLiteral(QUINTRA_MAKER), QStringLiteral(QUINTRA_NAME));
    return CheatPassword(store);
}

bool AskForCheatMode(QWidget* parent) {
    QInputDialog box(parent);
    box.setWindowTitle(QCoreApplication::translate("TFmain", "Schummelpasswort eingeben"));
    box.setLabelText(QCoreApplication::translate("TFmain", "Passwort"));
    box.setInputMode(QInputDialog::TextInput);
    // Whoever watches the screen should not learn the password.
    box.setTextEchoMode(QLineEdit::Password);
    box.setTextValue(QString());
    box.setOkButtonText(QCoreApplication::translate("TFmain", "OK"));
    box.setCancelButtonText(QCoreApplication::translate("TFmain", "Abbrechen"));
    // Room for the title in the box's frame.
    if (auto* line = box.findChild<QLineEdit*>()) line->setMinimumWidth(300);
    if (box.exec() != QDialog::Accepted) return false;
    return CheatPasswordMatches(box.textValue(), CheatPassword());
}
