#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

// Converts the whole text to a signed 32-bit number: leading blanks, an optional
// sign, then decimal digits or a hexadecimal number introduced by "$", "x" or "0x".
// Anything else, an empty text or a number out of range gives 0.
std::int32_t TextToInt(const QString& text);
// The same conversion, telling a text that is no whole number apart from "0".
std::optional<std::int32_t> TryTextToInt(const QString& text);

// Blanks added up to the width; a text already as long or longer comes back whole.
QString PadRight(const QString& text, quint8 width); // text, then blanks
QString PadLeft(const QString& text, quint8 width);  // blanks, then text

// Hands a document name or an address to the system's opener, which opens it
// with its default action: a web address in the browser, a "MailTo:" address in
// the mail program. False when the system has no opener for it (no browser or
// mail program found); the caller decides whether the player hears of it. An
// address carries all its opener needs, so the parameters are kept for callers
// that name some and go nowhere.
bool OpenDocument(const QString& target, const QString& parameters);
// Opens a web address in the browser; false when that could not be started.
bool OpenWebPage(const QString& address);
// Opens a new message to the address in the mail program; false when that
// could not be started.
bool SendMail(const QString& address);

// What OpenDocument hands on to the opener for a target: an address as it is,
// any other name as a local file.
QUrl DocumentUrl(const QString& target);
// The target that opens a new message to the address.
QString MailTarget(const QString& address);
