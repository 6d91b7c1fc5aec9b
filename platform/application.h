#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler ends that
// handler only: it is shown in the standard error box and the program goes on.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The title of the main window, its task-bar button and the program's message boxes.
QString ProgramTitle();
