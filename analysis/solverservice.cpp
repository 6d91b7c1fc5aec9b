/*
 * Runs one solve at a time on a worker thread and hands the results back on the object's own
 * thread. Request stops any running job and numbers the new one. The worker posts progress and the
 * finished table as queued calls, which are dropped once a later job has started. Finished tables
 * are kept newest first, two at most.
 */
#include "solverservice.h"

#include "platform/logging.h"
#include "solver/solutioncache.h"

#include <QMetaObject>
#include <QPointer>

SolverService::SolverService(QObject* parent) : QObject(parent) {}

SolverService::~SolverService() {
    Stop();
}

void SolverService::Stop() {
    // join blocks until the worker sees the flag and returns; the flag is then cleared for the
    // next job.
    cancel = true;
    if (worker.joinable()) worker.join();
    cancel = false;
}

void SolverService::Request(const PointValues& points) {
    // Asking again for the points last requested, whether running or done, changes nothing.
    if (hasRequest && requested == points) return;
    Stop();
    requested = points;
    hasRequest = true;
    // A table already kept needs no job, but the request is still recorded.
    if (Solution(points)) return;
    percent = 0;
    // Queued progress and results from an older job carry a smaller number than jobs and are
    // ignored.
    const quint64 job = ++jobs;
    worker = std::jthread([this, points, job] {
        solver::SolveOptions options;
        options.cancel = &cancel;
        options.warning = [](const char* text) { qCWarning(lcSolver) << text; };
        options.progress = [this, job](double share) {
            const int now = static_cast<int>(share * 100);
            QMetaObject::invokeMethod(
                this,
                [this, job, now] {
                    if (job != jobs) return;
                    percent = now;
                    emit progressChanged(now);
                },
                Qt::QueuedConnection);
        };
        auto solved = solver::LoadOrSolve(points, options);
        // When LoadOrSolve gives no table, nothing is posted and ready is not emitted.
        if (!solved) return;
        auto shared = std::make_shared<const solver::Solution>(std::move(*solved));
        QMetaObject::invokeMethod(
            this, [this, shared, job] { Finish(shared, job); }, Qt::QueuedConnection);
    });
}

void SolverService::Finish(std::shared_ptr<const solver::Solution> solved, quint64 job) {
    if (job != jobs) return; // a later request has taken over
    // The table for the settings and one for a game played with other points.
    tables.insert(tables.begin(), std::move(solved));
    if (tables.size() > 2) tables.pop_back();
    percent = 100;
    emit progressChanged(100);
    emit ready();
}

std::shared_ptr<const solver::Solution> SolverService::Solution(const PointValues& points) const {
    for (const auto& table : tables)
        if (table->GamePoints() == points) return table;
    return nullptr;
}
