#include "application.h"

#include "dialogs.h"

#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quintra"));
    setOrganizationName(QStringLiteral("Helvox"));
    // The title of every window of the program and of its task-bar button.
    setApplicationDisplayName(QStringLiteral("Quintra - von Helvox"));
    // The classic bevelled look that the game's panels and fields are drawn for.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) setStyle(classic);
    // The toolkit's own words (the buttons of message and input boxes) in German too.
    auto* german = new QTranslator(this);
    if (german->load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(german);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}
