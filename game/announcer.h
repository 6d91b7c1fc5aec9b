#pragma once

#include <QString>
#include <QWidget>

class AnnouncementLine;

// What changed in the game, said by a screen reader wherever the focus is. A
// reader speaks a notification as it appears, and one inside a status line
// without saying the word "notification" first; it ignores a new name of a
// control that has no focus. So each new text shows the line anew.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Say(const QString& text);
    // What was said last, for the tests.
    QString LastSaid() const;

private:
    AnnouncementLine* line;
};

// The notification itself: it paints nothing, its name is the text.
class AnnouncementLine : public QWidget {
    Q_OBJECT

public:
    explicit AnnouncementLine(QWidget* parent);
    QString text;
};
