#pragma once

#include <QWidget>
#include <vector>

// A line through the expected final total of a game, decision by decision.
class CourseChart : public QWidget {
    Q_OBJECT

public:
    explicit CourseChart(QWidget* parent = nullptr);

    // The value at the start and after each decision; `entries` marks the
    // decisions that ended a turn.
    void SetCourse(std::vector<double> values, std::vector<bool> entries);
    const std::vector<double>& Course() const { return values; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values;
    std::vector<bool> entries;
};
