// Start-up and response benchmark, under a real display (make bench runs it
// under Xvfb when there is none):
//  - time from process start to the first paint of the main window, resident
//    memory and mapped shared libraries then, for the game and for a bare Qt
//    main window of the same size, alternating in the same run;
//  - CPU time of the game at rest, before any sound and after one;
//  - how long a click on "&Start" takes to reach the screen, clicked through
//    the X server's test extension and watched in the server's own pixels.
//
//   bench_startup [rounds]          all of it (default 11 rounds)
//   bench_startup --clicks [rounds] only the click on "&Start"
//   bench_startup --probe KIND      one program of KIND (game, bare, rest, click), for the driver

#include "components/UWave.h"
#include "game/umain.h"
#include "platform/application.h"
#include "platform/fontwarmup.h"
#include "platform/sdlaudio.h"
#include "platform/soundoutput_p.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#undef Bool
#undef None
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Status
#undef Unsorted

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

double MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// A number that /proc/self/status gives after `key` ("VmRSS:" in KiB, "Threads:").
long StatusNumber(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return 0;
}

long ResidentKb() {
    return StatusNumber("VmRSS:");
}

// The shared libraries mapped into this process; listed on stderr when asked.
int MappedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        const auto path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            libraries.insert(line.substr(path));
    }
    if (qEnvironmentVariableIsSet("BENCH_LIST_LIBRARIES"))
        for (const std::string& library : libraries)
            std::fprintf(stderr, "  %s\n", library.c_str());
    return static_cast<int>(libraries.size());
}

int Threads() {
    return static_cast<int>(StatusNumber("Threads:"));
}

// Runs once, at the first paint of the watched window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void(double)> then) : then(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then) {
            const double painted = MonotonicMs();
            QTimer::singleShot(0,
                               [painted, then = std::exchange(this->then, {})] { then(painted); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(double)> then;
};

// The CPU time of the next second of rest, printed after what came before.
void PrintIdleSecond(const QString& before) {
    const double cpuBefore = CpuMs();
    QTimer::singleShot(1000, [before, cpuBefore] {
        std::printf("%s %.3f %d\n", qPrintable(before), CpuMs() - cpuBefore, Threads());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

QRect OnScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

int Probe(int argc, char** argv, const std::string& kind) {
    if (kind == "bare") {
        QApplication app(argc, argv);
        QMainWindow bare;
        bare.menuBar()->addMenu(QStringLiteral("&Datei"));
        bare.setFixedSize(MainAreaSize + QSize(0, bare.menuBar()->sizeHint().height()));
        FirstPaint watcher([](double painted) {
            PrintIdleSecond(QStringLiteral("%1 %2 %3 %4")
                                .arg(painted, 0, 'f', 3)
                                .arg(ResidentKb())
                                .arg(MappedLibraries())
                                .arg(0));
        });
        bare.installEventFilter(&watcher);
        bare.show();
        return QApplication::exec();
    }

    // As the program starts (game/main.cpp).
    TFontConfigurationWarmUp fonts;
    TApplication app(argc, argv);
    fonts.Wait();
    CreateForms();
    FirstPaint watcher([kind](double painted) {
        const QString atPaint = QStringLiteral("%1 %2 %3 %4")
                                    .arg(painted, 0, 'f', 3)
                                    .arg(ResidentKb())
                                    .arg(MappedLibraries())
                                    .arg(SdlAudioLoaded() ? 1 : 0);
        if (kind == "game") {
            PrintIdleSecond(atPaint);
        } else if (kind == "rest") {
            // A roll with its sound, then rest: the output is to let its device go.
            Fmain->b_startClick();
            const auto rest = soundoutput_detail::CloseAfterSilence() + std::chrono::seconds(3);
            QTimer::singleShot(rest, [] { PrintIdleSecond(QStringLiteral("rest")); });
        } else if (kind == "click") {
            const auto* start = Fmain->findChild<QWidget*>(QStringLiteral("b_start"));
            const auto* newGame = Fmain->findChild<QWidget*>(QStringLiteral("b_neues_spiel"));
            QRect dice;
            for (int die = 1; die <= 5; ++die)
                dice |= OnScreen(Fmain->findChild<QWidget*>(QStringLiteral("W%1").arg(die)));
            const QPoint s = OnScreen(start).center(), n = OnScreen(newGame).center();
            const QRect b = OnScreen(start);
            std::printf("%d %d %d %d %d %d %d %d %d %d %d %d\n", dice.x(), dice.y(), dice.width(),
                        dice.height(), s.x(), s.y(), n.x(), n.y(), b.x(), b.y(), b.width(),
                        b.height());
            std::fflush(stdout);
        }
    });
    Fmain->installEventFilter(&watcher);
    Fmain->show();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}

struct Sample {
    double startupMs = 0;
    long rssKb = 0;
    int libraries = 0;
    int audioLoaded = 0;
    double idleCpuMs = 0;
    int threads = 0;
};

QByteArray RunToEnd(const char* self, const char* kind) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromLocal8Bit(self),
                  {QStringLiteral("--probe"), QString::fromLatin1(kind)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

bool RunProbe(const char* self, const char* kind, Sample& sample) {
    const double started = MonotonicMs();
    const QByteArray output = RunToEnd(self, kind);
    double painted = 0;
    if (std::sscanf(output.constData(), "%lf %ld %d %d %lf %d", &painted, &sample.rssKb,
                    &sample.libraries, &sample.audioLoaded, &sample.idleCpuMs,
                    &sample.threads) != 6)
        return false;
    sample.startupMs = painted - started;
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename F> double Median(const std::vector<Sample>& samples, F field) {
    std::vector<double> values;
    for (const auto& s : samples)
        values.push_back(static_cast<double>(field(s)));
    return Median(values);
}

// The pixels of a part of the screen, as the X server has them.
std::vector<char> Pixels(Display* display, const QRect& area) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(),
                              static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<char> pixels(image->data,
                             image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) *
                                               image->height);
    XDestroyImage(image);
    return pixels;
}

// Waits until the area differs from what it showed; the time that took, in ms.
double UntilChanged(Display* display, const QRect& area, const std::vector<char>& before,
                    double since) {
    const double deadline = since + 2000;
    while (MonotonicMs() < deadline) {
        if (Pixels(display, area) != before) return MonotonicMs() - since;
    }
    return -1;
}

void Wait(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Clicks as a person would: press, hold a moment, release.
struct ClickTimes {
    double pressedLook = -1; // from the press to the button's pressed look
    double roll = -1;        // from the release to the new dice on the screen
};

ClickTimes ClickStart(Display* display, const QRect& dice, const QRect& button) {
    ClickTimes times;
    const std::vector<char> buttonBefore = Pixels(display, button);
    double at = MonotonicMs();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    times.pressedLook = UntilChanged(display, button, buttonBefore, at);
    Wait(80);
    const std::vector<char> diceBefore = Pixels(display, dice);
    at = MonotonicMs();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    times.roll = UntilChanged(display, dice, diceBefore, at);
    return times;
}

void ClickAt(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Where the game shows what the clicks need, on the screen.
struct Layout {
    QRect dice, start, newGame;
};

// Starts the game and waits until it has painted and settled. Another build of
// the game (an older one, to compare) may stand in for it once the layout is
// known: the window starts centred on the screen, so it has the same one.
bool StartGame(QProcess& game, const char* self, Layout& layout, const QString& other) {
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!other.isEmpty() && layout.start.isValid()) {
        game.start(other, {});
        if (!game.waitForStarted()) return false;
        Wait(2500);
        return !game.waitForFinished(0);
    }
    game.start(QString::fromLocal8Bit(self), {QStringLiteral("--probe"), QStringLiteral("click")});
    int d[12] = {};
    if (!game.waitForReadyRead(30000) ||
        std::sscanf(game.readLine().constData(), "%d %d %d %d %d %d %d %d %d %d %d %d", &d[0],
                    &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &d[10],
                    &d[11]) != 12)
        return false;
    layout.dice = QRect(d[0], d[1], d[2], d[3]);
    layout.start = QRect(d[8], d[9], d[10], d[11]);
    layout.newGame = QRect(QPoint(d[6], d[7]), QSize(1, 1));
    if (!other.isEmpty()) { // now the layout is known: the other build takes over
        game.kill();
        game.waitForFinished();
        return StartGame(game, self, layout, other);
    }
    Wait(500);
    return true;
}

void Stop(QProcess& game) {
    game.kill();
    game.waitForFinished();
}

ClickTimes ClickStartFromGo(Display* display, const Layout& layout) {
    ClickAt(display, layout.newGame.x(), layout.newGame.y()); // every die shows GO again
    Wait(300);
    XTestFakeMotionEvent(display, -1, layout.start.center().x(), layout.start.center().y(),
                         CurrentTime);
    XSync(display, False);
    Wait(100);
    return ClickStart(display, layout.dice, layout.start);
}

void Print(const char* what, const std::vector<double>& values) {
    std::printf("  %-36s median %6.1f   ", what, Median(values));
    for (double value : values)
        std::printf(" %.1f", value);
    std::printf("\n");
}

void MeasureClicks(const char* self, int rounds) {
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::printf("click on Start: no X display with the test extension, not measured\n");
        if (display) XCloseDisplay(display);
        return;
    }
    const QString other = qEnvironmentVariable("BENCH_CLICK_PROGRAM");
    if (!other.isEmpty()) std::printf("clicking %s\n", qPrintable(other));

    // The first roll of a game just started, in a new process each time: the
    // roll meets everything the program does only once.
    Layout layout;
    std::vector<double> firstLooks, firstRolls;
    for (int round = 0; round < rounds; ++round) {
        QProcess game;
        if (!StartGame(game, self, layout, other)) {
            std::printf("click on Start: the game did not come up\n");
            Stop(game);
            XCloseDisplay(display);
            return;
        }
        const ClickTimes times = ClickStartFromGo(display, layout);
        firstLooks.push_back(times.pressedLook);
        firstRolls.push_back(times.roll);
        Stop(game);
    }

    // Then rolls of one running game.
    std::vector<double> looks, rolls;
    QProcess game;
    if (StartGame(game, self, layout, other)) {
        for (int round = 0; round < rounds; ++round) {
            const ClickTimes times = ClickStartFromGo(display, layout);
            looks.push_back(times.pressedLook);
            rolls.push_back(times.roll);
            Wait(200);
        }
    }
    Stop(game);
    XCloseDisplay(display);

    std::printf("click on Start, %d rounds (ms; -1: nothing changed within 2 s)\n", rounds);
    Print("first roll: pressed look", firstLooks);
    Print("first roll: new dice after release", firstRolls);
    Print("later rolls: pressed look", looks);
    Print("later rolls: new dice after release", rolls);
    std::printf("  (goal: new dice under 8 ms after the release)\n");
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(quintra);
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) return Probe(argc, argv, argv[2]);

    const bool onlyClicks = argc >= 2 && std::strcmp(argv[1], "--clicks") == 0;
    const int roundsArg = onlyClicks ? 2 : 1;
    const int rounds = argc > roundsArg ? std::max(1, std::atoi(argv[roundsArg])) : 11;
    QCoreApplication app(argc, argv);
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? QByteArray("dummy")
                                                                    : qgetenv("SDL_AUDIODRIVER"));
    if (onlyClicks) {
        MeasureClicks(argv[0], rounds);
        return 0;
    }
    std::vector<Sample> game, bare;
    for (int i = 0; i < rounds; ++i) {
        // Alternate, so that both see the same state of the machine's caches.
        for (auto [kind, samples] : {std::pair{"bare", &bare}, std::pair{"game", &game}}) {
            Sample sample;
            if (!RunProbe(argv[0], kind, sample)) {
                std::fprintf(stderr, "bench_startup: the %s probe failed\n", kind);
                return 1;
            }
            samples->push_back(sample);
        }
    }
    const double gameMs = Median(game, [](const Sample& s) { return s.startupMs; });
    const double bareMs = Median(bare, [](const Sample& s) { return s.startupMs; });
    const double gameRss = Median(game, [](const Sample& s) { return s.rssKb; });
    const double bareRss = Median(bare, [](const Sample& s) { return s.rssKb; });
    std::printf("start-up to first paint, median of %d rounds (platform %s)\n", rounds,
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default"
                                                     : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  quintra      %8.1f ms   %8.0f KiB resident   %3.0f libraries%s\n", gameMs,
                gameRss, Median(game, [](const Sample& s) { return s.libraries; }),
                Median(game, [](const Sample& s) { return s.audioLoaded; }) > 0 ? " (SDL loaded)"
                                                                                : "");
    std::printf("  bare window  %8.1f ms   %8.0f KiB resident   %3.0f libraries\n", bareMs, bareRss,
                Median(bare, [](const Sample& s) { return s.libraries; }));
    std::printf("  ratio        %8.2f      %8.2f   (goal: at most 1.15 and 1.20)\n",
                gameMs / bareMs, gameRss / bareRss);
    std::printf("CPU time of quintra in one idle second before any sound: %.1f ms, %0.f threads\n",
                Median(game, [](const Sample& s) { return s.idleCpuMs; }),
                Median(game, [](const Sample& s) { return s.threads; }));

    std::vector<double> rest;
    std::vector<double> restThreads;
    for (int i = 0; i < 3; ++i) {
        double cpu = 0;
        int threads = 0;
        if (std::sscanf(RunToEnd(argv[0], "rest").constData(), "rest %lf %d", &cpu, &threads) ==
            2) {
            rest.push_back(cpu);
            restThreads.push_back(threads);
        }
    }
    std::printf("CPU time of quintra in one idle second after a roll and its sound: %.1f ms, "
                "%.0f threads (median of %zu; goal: 0)\n",
                Median(rest), Median(restThreads), rest.size());

    MeasureClicks(argv[0], rounds);
    return 0;
}
