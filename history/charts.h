#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

// The history's charts, drawn with QPainter at the screen's own density, their
// numbers written as the window's language writes them. The figures they show
// are in the window as text too.

// Values game by game, as dots, with their moving average as a line and, if
// given, a level to compare them with (the expectation of perfect play).
class SeriesChart : public QWidget {
    Q_OBJECT

public:
    explicit SeriesChart(QWidget* parent = nullptr);
    // `average` belongs to the last values (a moving average begins once its
    // window is full); `times`, if given, dates each value, and the game axis
    // is labelled with dates when the games span more than a day.
    void SetSeries(std::vector<double> values, std::vector<double> average,
                   std::optional<double> level = std::nullopt, QString levelName = {},
                   std::vector<std::int64_t> times = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values;
    std::vector<double> average;
    std::optional<double> level;
    QString levelName;
    std::vector<std::int64_t> times;
};

// How many games ended in each band of totals.
class HistogramChart : public QWidget {
    Q_OBJECT

public:
    explicit HistogramChart(QWidget* parent = nullptr);
    // The lower end of each band, its width and its count.
    void SetBins(std::vector<int> from, int width, std::vector<int> counts);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> from;
    int width = 1;
    std::vector<int> counts;
};

// The axis of a chart: from `low` to `high` in steps of `step`, every line at
// a multiple of it, with as many decimals as the step needs.
struct ChartAxis {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0;
};
// An axis for values from `low` to `high` with about `lines` lines; a single
// value gets a span around it. `whole`: steps of whole numbers only (counts).
ChartAxis AxisFor(double low, double high, int lines, bool whole = false);
// The game numbers (1-based) to label on an axis of `count` games, about `labels` of them.
std::vector<std::size_t> GameTicks(std::size_t count, int labels);
