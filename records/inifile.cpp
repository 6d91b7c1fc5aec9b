/*
 * Reads the store file the way the settings class does and turns its values back into text.
 * IniLines splits the bytes into TIniLine records and tracks, line by line, whether each one lies
 * in the general section; it also decodes the percent codes in names. IniRawValue then picks a
 * name's raw text from those records. IniText reads that raw text back as a plain text. It accepts
 * a text only when IniEscaped, which writes text the settings class's way, would give back the
 * same written value.
 */
#include "inifile.h"

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs count as blanks, so a form feed or another control character at either end
// stays part of the text.
QString Trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Gives -1 for anything that is no hex digit, which both decoders use as their stop mark.
int HexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// "%XX" and "%UXXXX" are character codes in a name; every other character stands for itself.
QString KeyRead(const QString& written) {
    QString key;
    for (qsizetype at = 0; at < written.size(); ++at) {
        // "%20" reads as a blank and "%U00e9" as é. "%U" always takes four digits: "%U5" or a "%"
        // too near the end stays as it is, character by character.
        const qsizetype digits = written.mid(at + 1, 1) == u"U" ? 4 : 2;
        const qsizetype from = at + 1 + (digits == 4 ? 1 : 0);
        int code = 0;
        bool ok = written[at] == u'%' && from + digits <= written.size();
        for (qsizetype d = 0; ok && d < digits; ++d) {
            const int value = HexValue(written[from + d]);
            ok = value >= 0;
            code = code * 16 + value;
        }
        if (ok) {
            key += QChar(static_cast<char16_t>(code));
            // Skips the digits just read; the loop's own step then moves past the last of them.
            at = from + digits - 1;
        } else {
            key += written[at];
        }
    }
    return key;
}

// The settings class's reading of a value's text, for a value it takes as one
// text: quotes pair up and are dropped, a backslash starts a code.
std::optional<QString> Unescaped(const QString& written) {
    QString text;
    bool quoted = false;
    for (qsizetype at = 0; at < written.size(); ++at) {
        const QChar c = written[at];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (c == u';' && !quoted) return std::nullopt; // a comment would cut the value
        if (c != u'\\') {
            text += c;
            continue;
        }
        // A backslash as the last character starts no code, so the value does not read.
        if (++at == written.size()) return std::nullopt;
        switch (written[at].unicode()) {
        case u'a':
            text += u'\a';
            break;
        case u'b':
            text += u'\b';
            break;
        case u'f':
            text += u'\f';
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        case u't':
            text += u'\t';
            break;
        case u'v':
            text += u'\v';
            break;
        case u'"':
            text += u'"';
            break;
        case u'\\':
            text += u'\\';
            break;
        case u'0':
            text += QChar(0);
            break;
        case u'x': {
            int code = 0;
            qsizetype next = at + 1;
            // Takes at most four hex digits and stops at the first character that is no hex digit.
            // "\x41B" reads as the single character 0x41B, which is why IniEscaped writes a hex
            // digit after a code as a code of its own.
            while (next < written.size() && HexValue(written[next]) >= 0 && next - at <= 4)
                code = code * 16 + HexValue(written[next++]);
            if (next == at + 1) return std::nullopt;
            text += QChar(static_cast<char16_t>(code));
            at = next - 1;
            break;
        }
        default:
            return std::nullopt; // a code the settings class does not know
        }
    }
    if (quoted) return std::nullopt;
    return text;
}

} // namespace

QList<TIniLine> IniLines(const QByteArray& contents) {
    QList<TIniLine> lines;
    // Lines before the first section line belong to the general section.
    bool general = true;
    const QList<QByteArray> raw =
        (contents.startsWith(Utf8Bom) ? contents.mid(3) : contents).split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A file ending in a line feed leaves one empty piece after it, and that piece is no line.
        if (i + 1 == raw.size() && raw[i].isEmpty()) break; // after the last line end
        TIniLine line;
        line.bytes = raw[i];
        QByteArray content = raw[i];
        // The carriage return is cut only from what is read; bytes keeps it, so the line can be
        // written back unchanged.
        if (content.endsWith('\r')) content.chop(1);
        const QString text = Trimmed(QString::fromUtf8(content));
        if (text.startsWith(u'[')) {
            const qsizetype end = text.indexOf(u']');
            // With no "]", the name runs to the end of the line.
            const QString name = Trimmed(text.mid(1, end < 0 ? -1 : end - 1));
            // As the settings class: "general" in any case is the general
            // section, "%General" a section of that name.
            general = name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0;
            line.kind = TIniLine::TKind::Section;
            line.general = general;
        } else {
            line.general = general;
            const qsizetype equals = text.indexOf(u'=');
            // A line whose trimmed text starts with "=" has no name, and one starting with ";" is
            // a comment; both stay Other.
            if (equals > 0 && !text.startsWith(u';')) {
                line.kind = TIniLine::TKind::Value;
                line.key = KeyRead(Trimmed(text.left(equals)));
                line.text = Trimmed(text.mid(equals + 1));
            }
        }
        lines.append(line);
    }
    return lines;
}

std::optional<QString> IniRawValue(const QList<TIniLine>& lines, const QString& key) {
    std::optional<QString> value;
    // Later lines overwrite earlier ones, so the last value wins, as in the settings class.
    for (const TIniLine& line : lines)
        if (line.kind == TIniLine::TKind::Value && line.general && line.key == key)
            value = line.text;
    return value;
}

QString IniEscaped(const QString& text) {
    QString written;
    bool quotes = false;
    bool hexBefore = false; // a digit after a hex code would be read as part of it
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        if (ch == u';' || ch == u',' || ch == u'=') quotes = true;
        // hexBefore stays set through this branch, so each hex digit in a row gets a code of its
        // own. For example, control character 1 followed by "AB" is written "\x1\x41\x42".
        if (hexBefore && HexValue(c) >= 0) {
            written += QStringLiteral("\\x") + QString::number(ch, 16);
            continue;
        }
        hexBefore = false;
        switch (ch) {
        case 0:
            written += QStringLiteral("\\0");
            hexBefore = true;
            break;
        case u'\a':
            written += QStringLiteral("\\a");
            break;
        case u'\b':
            written += QStringLiteral("\\b");
            break;
        case u'\f':
            written += QStringLiteral("\\f");
            break;
        case u'\n':
            written += QStringLiteral("\\n");
            break;
        case u'\r':
            written += QStringLiteral("\\r");
            break;
        case u'\t':
            written += QStringLiteral("\\t");
            break;
        case u'\v':
            written += QStringLiteral("\\v");
            break;
        case u'"':
        case u'\\':
            written += u'\\';
            written += c;
            break;
        default:
            // Other control characters below 0x20 get hex codes; every character from 0x20 up
            // stands for itself.
            if (ch <= 0x1F) {
                written += QStringLiteral("\\x") + QString::number(ch, 16);
                hexBefore = true;
            } else {
                written += c;
            }
        }
    }
    if (quotes || written.startsWith(u' ') || written.endsWith(u' '))
        written = u'"' + written + u'"';
    return written;
}

std::optional<QString> IniText(const QString& written) {
    std::optional<QString> text = written;
    // Written values without quotes, backslashes or semicolons skip the decoding and come back
    // exactly as written.
    if (written.contains(u'"') || written.contains(u'\\') || written.contains(u';')) {
        // Quotes around the whole value are the player's to set or leave out.
        const auto unquoted = [](const QString& value) {
            return value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')
                       ? value.mid(1, value.size() - 2)
                       : value;
        };
        text = Unescaped(written);
        // This check makes sure the value reads as written. "a\x41" decodes to "aA", which
        // IniEscaped writes as "aA", so it is turned down. "\"abc\"" decodes to "abc", which
        // matches once the outer quotes are set aside, so it is kept.
        if (!text || unquoted(IniEscaped(*text)) != unquoted(written)) return std::nullopt;
    }
    // A leading "@" marks a value of another kind ("@ByteArray(…)"); a text
    // that begins with one is written with two.
    if (text->startsWith(QLatin1String("@@"))) return text->mid(1);
    if (text->startsWith(u'@')) return std::nullopt;
    return text;
}
