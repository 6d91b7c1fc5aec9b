/*
 * Converts text to 32-bit numbers, pads text with blanks, and hands names or addresses to the
 * desktop opener. TextToInt and TryTextToInt share one parser. OpenWebPage and SendMail both pass
 * through OpenDocument, which turns the target into a URL with DocumentUrl; SendMail first puts
 * MailTarget's prefix before the address.
 */
#include "RuvoTools.h"

#include <QDesktopServices>

std::optional<std::int32_t> TryTextToInt(const QString& text) {
    const QString& s = text;
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;

    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    }
    // A sign or hex prefix with no digits after it, such as "-" or "0x", fails.
    if (i >= s.size()) return std::nullopt;

    // Decimal numbers must fit the signed range; hexadecimal ones may use all
    // 32 bits and wrap into the negative range, as the usual conversion does.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int v = -1;
        if (c >= u'0' && c <= u'9')
            v = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            v = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            v = c - u'A' + 10;
        if (v < 0) return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(v);
        // Checking after every digit keeps value small enough that the next multiply cannot
        // overflow 64 bits.
        if (value > limit) return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Hex digits are read as a 32-bit pattern, so "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    const auto magnitude = static_cast<std::int64_t>(static_cast<std::int32_t>(bits));
    if (base == 16) return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    // The negative limit admits "-2147483648", which still fits the signed result.
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                              : static_cast<std::int64_t>(value));
}

std::int32_t TextToInt(const QString& text) {
    return TryTextToInt(text).value_or(0);
}

QString PadRight(const QString& text, quint8 width) {
    return text.size() < width ? text.leftJustified(width, u' ') : text;
}

QString PadLeft(const QString& text, quint8 width) {
    return text.size() < width ? text.rightJustified(width, u' ') : text;
}

QUrl DocumentUrl(const QString& target) {
    // No length limit: an address is handed on whole, however long.
    const QUrl url(target, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not an address.
    if (url.isValid() && url.scheme().size() > 1) return url;
    // A name that is not a valid address with a scheme of two or more letters, such as a
    // drive-letter path, becomes a local file URL.
    return QUrl::fromLocalFile(target);
}

QString MailTarget(const QString& address) {
    return QStringLiteral("MailTo:") + address;
}

// The parameters are not used; only the target reaches the opener.
bool OpenDocument(const QString& target, const QString& /*parameters*/) {
    return QDesktopServices::openUrl(DocumentUrl(target));
}

bool OpenWebPage(const QString& address) {
    return OpenDocument(address, QString());
}

bool SendMail(const QString& address) {
    return OpenDocument(MailTarget(address), QString());
}
