#include "storejudge.h"

#include "records/unituser.h"

#include "records/inifile.h"
#include "records/storefile.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

// Whether a store file reads as the settings class would read it, judged line
// by line before that class sees it.

using storefile::StoreSizeCap;

namespace {

// Without the blanks and tabs at either end: the only white space the settings
// class skips there (a form feed, say, it takes for the start of a name).
QString IniTrimmed(const QString& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    const auto blank = [&line](qsizetype at) { return line[at] == u' ' || line[at] == u'\t'; };
    while (begin < end && blank(begin))
        ++begin;
    while (end > begin && blank(end - 1))
        --end;
    return line.mid(begin, end - begin);
}

// The game's own values in the order a save writes them: a store that holds
// the first of them but not all was cut off at a line end.
QStringList OwnNamesInFileOrder() {
    QStringList names;
    for (const auto& [name, text] : OwnStoreValues())
        names.append(name);
    std::sort(names.begin(), names.end());
    return names;
}

// What the line-by-line judge cannot see: a value the game reads that would
// not read as it is written, and a store that lacks values a save writes.
std::optional<QString> ReadValuesDamage(const QByteArray& contents) {
    const QList<TIniLine> lines = IniLines(contents);
    const QString password = QString::fromLatin1(CheatPasswordKey);
    QSet<QString> present;
    bool anyValue = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TIniLine& line = lines[i];
        if (line.kind != TIniLine::TKind::Value) continue;
        anyValue = true;
        const bool own = line.general && IsOwnStoreValue(line.key);
        if (own) present.insert(line.key);
        if (!own && !(line.general && line.key == password)) continue; // carried as it stands
        if (IniText(line.text)) continue;
        if (line.text.startsWith(u'@') && !line.text.startsWith(QLatin1String("@@")))
            return Store::tr("Der Wert „%1“ in Zeile %2 ist kein Text.").arg(line.key).arg(i + 1);
        return Store::tr("Der Wert „%1“ in Zeile %2 würde anders gelesen, als er dasteht "
                         "(Rückstrich, Semikolon oder Anführungszeichen).")
            .arg(line.key)
            .arg(i + 1);
    }
    if (!anyValue) return Store::tr("Sie ist unvollständig (sie enthält keinen einzigen Wert).");
    const QStringList order = OwnNamesInFileOrder();
    if (present.isEmpty() || present.size() == order.size()) return std::nullopt;
    // Some of the values a save writes, and exactly the first of them: a save
    // cut off at a line end. A store written by hand with a few values of its
    // choice reads as before.
    for (qsizetype k = 0; k < order.size(); ++k)
        if (present.contains(order[k]) != (k < present.size())) return std::nullopt;
    return Store::tr("Sie ist unvollständig (nach dem Wert „%1“ abgeschnitten).")
        .arg(order[present.size() - 1]);
}

} // namespace

std::optional<QString> StoreFileDamage(const QByteArray& contents) {
    if (contents.size() > StoreSizeCap)
        return Store::tr("Sie ist viel zu groß für eine Einstellungsdatei.");
    if (contents.contains('\0')) return Store::tr("Sie enthält Binärdaten.");
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(contents);
    if (decoder.hasError()) return Store::tr("Sie enthält ungültige Zeichen.");
    // Every save ends the file with a line break; without one it was cut off.
    if (!contents.isEmpty() && !contents.endsWith('\n'))
        return Store::tr("Sie ist unvollständig (mitten in einer Zeile abgeschnitten).");
    // The settings class reads a line the way an INI file is read, and where its
    // reading and a person's differ, values vanish without a word: a carriage
    // return ends a line for it, a quotation mark carries a value on over line
    // ends, and a backslash at the end joins the next line.
    QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1); // written on another system
        const QString number = QString::number(i + 1);
        if (line.contains(u'\r'))
            return Store::tr("Zeile %1 enthält einen einzelnen Wagenrücklauf (CR).").arg(number);
        line = IniTrimmed(line);
        if (line.isEmpty() || line.startsWith(u';')) continue;
        bool quoted = false;
        qsizetype equals = -1;
        qsizetype end = line.size(); // where a comment begins
        for (qsizetype at = 0; at < end; ++at) {
            const QChar c = line[at];
            if (c == u'\\') {
                // In a name the settings class takes it for a "/", a section's separator.
                if (equals < 0)
                    return Store::tr("Zeile %1 enthält einen Rückstrich (\\) im Namen eines Werts.")
                        .arg(number);
                if (at + 1 == line.size())
                    return Store::tr("Zeile %1 endet mit einem Rückstrich (\\) und würde mit der "
                                     "nächsten verbunden.")
                        .arg(number);
                ++at; // the escaped character
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u';' && !quoted) {
                end = at; // the rest of the line is a comment
            } else if (c == u'=' && !quoted && equals < 0) {
                equals = at;
            }
        }
        if (quoted)
            return Store::tr("Zeile %1 enthält ein Anführungszeichen (\") ohne Gegenstück.")
                .arg(number);
        line = IniTrimmed(line.left(end));
        const bool section = line.startsWith(u'[');
        const QString name = section ? line.mid(1, line.size() - 2) : line.left(equals);
        if (section ? !line.endsWith(u']') || name.contains(u'[') || name.contains(u']')
                    : equals <= 0)
            return Store::tr("Zeile %1 ist keine Einstellung.").arg(i + 1);
        // A name's "%" begins a character code ("Ton%20an"); any other the
        // settings class drops.
        static const QRegularExpression stray(
            QStringLiteral("%(?![0-9A-Fa-f]{2}|U[0-9A-Fa-f]{4})"));
        if (name.contains(stray))
            return Store::
                tr("Zeile %1 enthält ein Prozentzeichen (%) im Namen, das kein Zeichencode ist.")
                    .arg(number);
    }
    return ReadValuesDamage(contents);
}
