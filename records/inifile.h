#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The store file read line by line the way the settings class reads it, so that
// every part of the program that looks into the file itself sees the same
// sections, names and values.

struct TIniLine {
    enum class TKind { Other, Section, Value } kind = TKind::Other;
    QByteArray bytes;    // the line as written, a carriage return at its end included
    bool general = true; // in the general section: before any section line, or in [General]
    QString key;         // Value: its name with the character codes read ("Ton%20an": "Ton an")
    QString text;        // Value: what stands after "=", without blanks at either end
};

// The mark some editors put at the start of a file written in UTF-8; the settings
// class skips it there, and so does every reading here.
inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// The file's lines, split at each line feed; a leading byte-order mark belongs
// to none of them.
QList<TIniLine> IniLines(const QByteArray& contents);

// What stands after "=" for a name of the general section, the last one written
// as the settings class takes it; nothing when the name is not there.
std::optional<QString> IniRawValue(const QList<TIniLine>& lines, const QString& key);

// A text as the settings class writes it after "=": quoted where it holds a
// comma, a semicolon or an equals sign or starts or ends with a blank, with
// backslash codes for quotes, backslashes and control characters.
QString IniEscaped(const QString& text);

// The text that a value as written holds. A value without quotes, backslashes
// and semicolons is taken as it stands (commas and all). Any other is read as
// the settings class reads it, and only when that gives a text the class writes
// exactly so (quotes around the whole value or not): otherwise nothing, as the
// value would not read as written. A
// value of another kind ("@ByteArray(…)") is no text either.
std::optional<QString> IniText(const QString& written);
