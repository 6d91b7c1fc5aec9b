/*
 * Answers questions about the screen, cursor and notification area through Qt. A function kept in
 * a function-local static, once set, answers for the notification area in place of Qt.
 */
#include "desktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

namespace {
std::function<bool()>& NotificationAreaSource() {
    static std::function<bool()> source;
    return source;
}
} // namespace

QSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QPoint CursorPos() {
    return QCursor::pos();
}

bool NotificationAreaAvailable() {
    if (const auto& source = NotificationAreaSource()) return source();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SetNotificationAreaSource(std::function<bool()> source) {
    NotificationAreaSource() = std::move(source);
}
