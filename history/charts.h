#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// The history's charts, drawn with QPainter at the screen's own density. The
// figures they show are in the window as text too.

// Values game by game, as dots, with their moving average as a line and, if
// given, a level to compare them with (the expectation of perfect play).
class SeriesChart : public QWidget {
    Q_OBJECT

public:
    explicit SeriesChart(QWidget* parent = nullptr);
    void SetSeries(std::vector<double> values, std::vector<double> average,
                   std::optional<double> level = std::nullopt, QString levelName = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values;
    std::vector<double> average;
    std::optional<double> level;
    QString levelName;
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
