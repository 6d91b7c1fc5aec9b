#include "game/umain.h"
#include "history/csvexport.h"
#include "platform/application.h"
#include "platform/commandline.h"
#include "platform/dialogs.h"
#include "platform/fontwarmup.h"
#include "platform/singleinstance.h"
#include "platform/termination.h"
#include "records/unituser.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// The toolkit aborts without a display; say so plainly instead.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (AnswerCommandLine(argc, argv)) return 0;
    if (const auto exported = AnswerExport(argc, argv, ExportHistoryCsv)) return *exported;
#if defined(Q_OS_LINUX)
    if (!HasDisplay()) return TellNoDisplay(argc, argv);
#endif
    Q_INIT_RESOURCE(quintra);
    TFontConfigurationWarmUp fonts;
    TApplication app(argc, argv);
    fonts.Wait();

    TSingleInstance instance(StoreFileName());
    switch (instance.Start()) {
    case TSingleInstance::TStart::First:
        break;
    case TSingleInstance::TStart::HandedOver:
        return 0;
    case TSingleInstance::TStart::NoAnswer:
        std::fputs(QCoreApplication::translate("main",
                                               "quintra: Quintra läuft bereits, antwortet aber "
                                               "nicht.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        // Started from a desktop, nobody reads the error output.
        ShowMessage(QCoreApplication::translate(
            "main", "Quintra läuft bereits mit denselben Einstellungen, in einer anderen "
                    "Sitzung oder ohne zu antworten. Es kann nur einmal zugleich laufen."));
        return 1;
    }
    TTerminationWatcher termination;
    // Whatever ends the program from outside ends it the way the close box does.
    QObject::connect(&termination, &TTerminationWatcher::terminationRequested, &app, [] {
        CloseForSessionEnd();
        QCoreApplication::exit(0);
    });

    CreateForms();
    if (termination.Requested()) {
        // Asked to end while the window was being made (a message about the
        // store waits for the player then): the event loop, not yet running,
        // would never hear of it. The close keeps the records as ever.
        Fmain->close();
        DestroyForms();
        return 0;
    }
    instance.SetShowRequestHandler([] {
        if (Fmain) Fmain->RestoreWindow();
    });
    Fmain->show();
    const int result = QApplication::exec();
    instance.SetShowRequestHandler({});
    DestroyForms();
    return result;
}
