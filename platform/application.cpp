#include "application.h"

#include "dialogs.h"
#include "quintraversion.h"

#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral(QUINTRA_NAME));
    setOrganizationName(QStringLiteral(QUINTRA_MAKER));
    // No application display name: the toolkit would append it to the title of
    // every other window ("Über... — Quintra - von Helvox"). The main window and
    // the message boxes carry ProgramTitle() themselves.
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

QString ProgramTitle() {
    return QStringLiteral(QUINTRA_NAME " - von " QUINTRA_MAKER);
}
