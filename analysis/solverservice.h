#pragma once

#include "solver/solver.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Solves the game for a set of point values away from the window's thread (or
// reads the table cached by an earlier run) and hands the table over when it
// is complete; it keeps the last two, for the settings and for a game played
// with other points. The window never waits for it.
class SolverService : public QObject {
    Q_OBJECT

public:
    explicit SolverService(QObject* parent = nullptr);
    ~SolverService() override;

    // Starts a solve for these points unless their table is there or on its way.
    void Request(const PointValues& points);
    // The table for these points, or null while it is not ready.
    std::shared_ptr<const solver::Solution> Solution(const PointValues& points) const;
    int Percent() const { return percent; }

signals:
    void progressChanged(int percent);
    void ready();

private:
    void Stop();
    void Finish(std::shared_ptr<const solver::Solution> solved, quint64 job);

    std::vector<std::shared_ptr<const solver::Solution>> tables; // the latest first
    PointValues requested;
    bool hasRequest = false;
    int percent = 0;
    quint64 jobs = 0;
    std::atomic<bool> cancel{false};
    std::jthread worker;
};
