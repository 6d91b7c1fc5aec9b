#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What is wrong with the contents of a store file, in the player's language, or nothing when it
// reads as a settings file.
std::optional<QString> StoreFileDamage(const QByteArray& contents);
