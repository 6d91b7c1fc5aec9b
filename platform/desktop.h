#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

// The desktop around the program's windows: the primary screen, the mouse cursor
// and the notification area.

// The primary screen's full size in pixels, the area under a task bar included;
// an empty size when there is no screen.
QSize PrimaryScreenSize();

// Where the mouse cursor is now, in screen coordinates.
QPoint CursorPos();

// Whether the desktop has a notification area that can show an icon.
bool NotificationAreaAvailable();

// Replaces the answer of NotificationAreaAvailable (for tests); an empty function
// asks the desktop again.
void SetNotificationAreaSource(std::function<bool()> source);
