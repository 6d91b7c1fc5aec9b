#pragma once

#include <QString>

// Run as root with another user's home (sudo without -H), whatever the game
// made there would belong to root, and that user's own starts could no longer
// write it. Whether a path lies in such a home.
bool InAnotherUsersHome(const QString& path);
