/*
 * Answers the command-line options that need no window: --help, --version, --export-csv, and the
 * message shown when no display is found. Each answer builds its own QCommandLineParser with a
 * fresh TOptions, and SetUp must run on it before parsing so that the three options are known.
 * Where a translated text is printed, a short-lived QCoreApplication is made first so that
 * InstallLanguage can load the desktop's language.
 */
#include "commandline.h"

#include "language.h"
#include "quintraversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

// Gives the option and message texts a translation context named CommandLine.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The texts are translated when a TOptions is built, so only one built after InstallLanguage
// carries the desktop's language.
struct TOptions {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            CommandLine::tr("Zeigt diese Hilfe an.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               CommandLine::tr("Zeigt die Versionsnummer an.")};
    QCommandLineOption exportCsv{
        QStringLiteral("export-csv"),
        CommandLine::tr("Schreibt alle gespielten Spiele als CSV-Tabelle (UTF-8) in <Datei>, "
                        "mit - auf die Standardausgabe, und endet, ohne ein Fenster zu öffnen."),
        CommandLine::tr("Datei")};
};

void SetUp(QCommandLineParser& parser, const TOptions& options) {
    // Single-dash words stay whole, so that the toolkit's own options such as
    // -platform or -reverse are not read as bundles of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        CommandLine::tr("Quintra, ein Würfelspiel mit fünf Würfeln für eine Person.\n\n"
                        "Ein zweiter Start bringt das laufende Spiel in den Vordergrund.\n"
                        "Einstellungen und Bestenliste liegen in "
                        "$XDG_CONFIG_HOME/Helvox/Quintra.conf\n"
                        "(ohne XDG_CONFIG_HOME in ~/.config/Helvox/Quintra.conf)."));
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addOption(options.exportCsv);
}

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Written in the local 8-bit encoding and flushed at once, so the text is out before the program
// ends.
void Print(const QString& text, std::FILE* to = stdout) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

} // namespace

bool AnswerCommandLine(int argc, char** argv) {
    // With only the program name there is nothing to answer.
    if (argc <= 1) return false;

    // Unknown arguments are no error here: they belong to the toolkit.
    const QStringList arguments = Arguments(argc, argv);
    bool help = false;
    {
        // This first parse runs without an application object, only to learn whether help or
        // version was asked. Its result is not checked: the toolkit's own options count as unknown
        // here.
        QCommandLineParser parser;
        const TOptions options;
        SetUp(parser, options);
        parser.parse(arguments);
        help = parser.isSet(options.help);
        if (!help && !parser.isSet(options.version)) return false;
    }

    if (!help) {
        // The version needs no translation, so no application object is made for it.
        Print(QStringLiteral(QUINTRA_NAME " " QUINTRA_VERSION "\n"));
        return true;
    }
    // The help in the desktop's language, the toolkit's headings included.
    int appArgc = 1;
    // A count of one hands the application only the program name, so it takes up none of the other
    // arguments.
    QCoreApplication app(appArgc, argv);
    InstallLanguage(DesktopLanguage());
    // Parser and options are built again after the language is installed, so that the option texts
    // and the parser's headings come out translated.
    QCommandLineParser parser;
    const TOptions options;
    SetUp(parser, options);
    parser.parse(arguments);
    Print(parser.helpText());
    return true;
}

std::optional<int> AnswerExport(int argc, char** argv,
                                const std::function<int(const QString&)>& exportCsv) {
    const QStringList arguments = Arguments(argc, argv);
    // The option may be spelt with one or two dashes, or with =FILE attached; without any of these
    // no application is made.
    if (!arguments.contains(QStringLiteral("--export-csv")) &&
        !arguments.contains(QStringLiteral("-export-csv")) &&
        std::none_of(arguments.begin(), arguments.end(), [](const QString& a) {
            return a.startsWith(QStringLiteral("--export-csv=")) ||
                   a.startsWith(QStringLiteral("-export-csv="));
        }))
        return std::nullopt;
    // The history's folder is named after the maker and the game.
    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(QUINTRA_MAKER));
    QCoreApplication::setApplicationName(QStringLiteral(QUINTRA_NAME));
    InstallLanguage(DesktopLanguage());
    QCommandLineParser parser;
    const TOptions options;
    SetUp(parser, options);
    // A failed parse or an empty file name is reported on standard error with exit code 1.
    if (!parser.parse(arguments) || parser.value(options.exportCsv).isEmpty()) {
        Print(QStringLiteral("quintra: %1\n").arg(parser.errorText()), stderr);
        return 1;
    }
    return exportCsv(parser.value(options.exportCsv));
}

int TellNoDisplay(int argc, char** argv) {
    // The name the program was started by goes into the suggested xvfb-run line; without argv[0]
    // the plain name is used.
    const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("quintra");
    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    InstallLanguage(DesktopLanguage());
    Print(CommandLine::tr("quintra: Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
                          "ist gesetzt). Quintra braucht einen Desktop; ohne Bildschirm "
                          "läuft es auf einem virtuellen: xvfb-run %1\n")
              .arg(program),
          stderr);
    return 1;
}
