/*
 * Gives the announcer and its line their own accessible descriptions through a factory that picks
 * by class name, and makes Say speak by hiding the line and showing it again. The announcer
 * answers as a status bar and the line as a notification whose name is its text. Both widgets are
 * one pixel in size, take no focus and let the mouse pass through.
 */
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class LineInterface : public QAccessibleWidget {
public:
    explicit LineInterface(AnnouncementLine* line)
        : QAccessibleWidget(line, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        // The line's text field is its name; every other text is empty, so the reader finds
        // nothing else on it.
        if (t == QAccessible::Name) return static_cast<AnnouncementLine*>(widget())->text;
        return {};
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("Announcer"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    if (className == QLatin1String("AnnouncementLine"))
        return new LineInterface(static_cast<AnnouncementLine*>(object));
    return nullptr;
}

} // namespace

AnnouncementLine::AnnouncementLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Ansagezeile"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel at the corner and hidden until Say, so the line is never seen.
    setGeometry(0, 0, 1, 1);
    hide();
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    // Installed once, when the first Announcer is made.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Ansage"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    line = new AnnouncementLine(this);
    // Lowered below its siblings so that it never covers them.
    lower();
}

void Announcer::Say(const QString& text) {
    // An empty text is not said and leaves LastSaid unchanged.
    if (text.isEmpty()) return;
    // Hiding first makes the show below a new appearance, even when the line is already visible.
    line->hide();
    line->text = text;
    // Showing the line tells the reader: the toolkit sends the object's
    // appearance as it is shown.
    line->show();
}

QString Announcer::LastSaid() const {
    return line->text;
}
