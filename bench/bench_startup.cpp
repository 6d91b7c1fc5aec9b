// Start-up benchmark: time from process start to the first painted main window,
// for the game and for a bare Qt main window of the same size, in the same run.
// Also reports resident memory after start-up and CPU time spent while idle.
//
//   bench_startup [runs]          drive the comparison (default 9 runs each)
//   bench_startup --probe KIND    one start-up of KIND (game or bare), used by the driver

#include "game/umain.h"
#include "platform/application.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>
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

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Reports once, at the first paint of the watched window, then measures the
// CPU time of an idle second and quits.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            const double painted = MonotonicMs();
            QTimer::singleShot(0, [painted] {
                const long rss = ResidentKb();
                const double cpuBefore = CpuMs();
                QTimer::singleShot(1000, [painted, rss, cpuBefore] {
                    std::printf("%.3f %ld %.3f\n", painted, rss, CpuMs() - cpuBefore);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen = false;
};

int Probe(int argc, char** argv, bool game) {
    FirstPaint watcher;
    if (game) {
        TApplication app(argc, argv);
        CreateForms();
        Fmain->installEventFilter(&watcher);
        Fmain->show();
        const int result = QApplication::exec();
        DestroyForms();
        return result;
    }
    QApplication app(argc, argv);
    QMainWindow bare;
    bare.menuBar()->addMenu(QStringLiteral("&Datei"));
    bare.setFixedSize(682, 418 + bare.menuBar()->sizeHint().height());
    bare.installEventFilter(&watcher);
    bare.show();
    return QApplication::exec();
}

struct Sample {
    double startupMs = 0;
    long rssKb = 0;
    double idleCpuMs = 0;
};

bool RunProbe(const char* self, const char* kind, Sample& sample) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double started = MonotonicMs();
    process.start(QString::fromLocal8Bit(self),
                  {QStringLiteral("--probe"), QString::fromLatin1(kind)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return false;
    double painted = 0;
    if (std::sscanf(process.readAllStandardOutput().constData(), "%lf %ld %lf", &painted,
                    &sample.rssKb, &sample.idleCpuMs) != 3)
        return false;
    sample.startupMs = painted - started;
    return true;
}

template <typename T, typename F> double Median(const std::vector<T>& samples, F field) {
    std::vector<double> values;
    for (const auto& s : samples)
        values.push_back(static_cast<double>(field(s)));
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(quintra);
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0)
        return Probe(argc, argv, std::strcmp(argv[2], "game") == 0);

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    QCoreApplication app(argc, argv);
    std::vector<Sample> game, bare;
    for (int i = 0; i < runs; ++i) {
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
    const double idle = Median(game, [](const Sample& s) { return s.idleCpuMs; });
    std::printf("start-up to first paint, median of %d runs (platform %s)\n", runs,
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default"
                                                     : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  quintra      %8.1f ms   %8.0f KiB resident\n", gameMs, gameRss);
    std::printf("  bare window  %8.1f ms   %8.0f KiB resident\n", bareMs, bareRss);
    std::printf("  ratio        %8.2f      %8.2f   (goal: at most 1.30 each)\n", gameMs / bareMs,
                gameRss / bareRss);
    std::printf("CPU time of quintra in one idle second: %.1f ms (goal: 0)\n", idle);
    return 0;
}
