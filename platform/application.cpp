#include "application.h"

#include "dialogs.h"
#include "quintraversion.h"
#include "language.h"

#include <QStyle>
#include <QStyleFactory>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral(QUINTRA_NAME));
    setOrganizationName(QStringLiteral(QUINTRA_MAKER));
    // The window names its desktop entry, so that a desktop (Wayland's app id)
    // shows the menu's name and icon for it.
    setDesktopFileName(QStringLiteral(QUINTRA_APP_ID));
    // No application display name: the toolkit would append it to the title of
    // every other window ("Über... — Quintra - von Helvox"). The main window and
    // the message boxes carry ProgramTitle() themselves.
    // The classic bevelled look that the game's panels and fields are drawn for.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) setStyle(classic);
    // The game's texts and the toolkit's own words (the buttons of message and
    // input boxes) in the desktop's language.
    InstallLanguage(DesktopLanguage());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(tr("Unbekannter Fehler"));
    }
    return false;
}

QString ProgramTitle() {
    return TApplication::tr("%1 - von %2").arg(QStringLiteral(QUINTRA_NAME), QStringLiteral(QUINTRA_MAKER));
}
