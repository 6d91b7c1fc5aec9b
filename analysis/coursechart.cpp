/*
 * Draws the expected final total of a game as a line over its decisions. SetCourse stores the
 * values and the turn-ending marks and asks for a repaint. paintEvent sets a plot area inside
 * margins sized by the font and fits a vertical range in steps of ten. It then draws grid lines
 * with their labels, turn ticks with thinned numbers, the two axes, and the line with a dot at
 * each value.
 */
#include "coursechart.h"

#include "analysis/numbers.h"
#include "platform/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

CourseChart::CourseChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 180);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, Qt::white);
}

void CourseChart::SetCourse(std::vector<double> newValues, std::vector<bool> newEntries) {
    values = std::move(newValues);
    entries = std::move(newEntries);
    update();
}

void CourseChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    // The left margin holds a four-digit label and its gap. The right margin holds half of a
    // centred turn number. The bottom holds the ticks and their numbers.
    const QRectF area = QRectF(rect()).adjusted(
        metrics.horizontalAdvance(QStringLiteral("0000")) + 12, metrics.height(),
        -metrics.horizontalAdvance(QStringLiteral("00")) - 8, -metrics.height() - 10);
    // Nothing is drawn without values, or when the widget leaves no room for a plot area.
    if (values.empty() || area.width() <= 0 || area.height() <= 0) return;

    // A range in round steps around the values, at least ten points high.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    double bottom = std::floor(*low / 10) * 10;
    double top = std::ceil(*high / 10) * 10;
    // A flat course avoids an empty range, which would divide by zero in y: all values 240 give
    // bottom and top 240, so top becomes 250.
    if (top - bottom < 10) top = bottom + 10;
    // The step keeps the grid to a handful of lines. A range of 0 to 300 gives ceil(300/50)·10 =
    // 60, so lines fall at 0, 60, … 300. Any range up to 50 keeps the step at 10.
    const double step = std::max(10.0, std::ceil((top - bottom) / 50) * 10);
    const auto x = [&](std::size_t i) {
        // A single value sits in the middle. Otherwise value i lies at i/(n−1) of the width, so
        // the first and last values touch the edges.
        return values.size() < 2 ? area.center().x()
                                 : area.left() + area.width() * static_cast<double>(i) /
                                                     static_cast<double>(values.size() - 1);
    };
    const auto y = [&](double v) {
        return area.bottom() - area.height() * (v - bottom) / (top - bottom);
    };

    // Labels in the text colour, on the white ground at full contrast.
    const QColor text(Qt::black);
    const QPen grid(QColor(215, 215, 215), 1);
    // The small tolerance lets accumulated floating-point steps still reach the top line.
    for (double v = bottom; v <= top + 1e-9; v += step) {
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), y(v)), QPointF(area.right(), y(v)));
        painter.setPen(text);
        painter.drawText(
            QRectF(0, y(v) - metrics.height() / 2.0, area.left() - 6, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, WholeText(std::llround(v)));
    }
    // A tick under each entry: the turns of the game. Their numbers leave a
    // gap of their own width between them, every 2nd, 5th or 10th if need be.
    std::vector<double> turnAt;
    // entries[i−1] marks the decision that produced value i, so each tick stands under the value
    // after an entry. Values beyond the end of entries get no tick.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (i - 1 < entries.size() && entries[i - 1]) turnAt.push_back(x(i));
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00")) * 2.0;
    double narrowest = area.width();
    for (std::size_t t = 1; t < turnAt.size(); ++t)
        narrowest = std::min(narrowest, turnAt[t] - turnAt[t - 1]);
    // The first of 1, 2, 5, 10, 20 whose multiple of the narrowest gap fits a label is taken. With
    // ticks 9 pixels apart and labels 16 wide, 1 fails and 2 gives 18. If none fits, 20 stays.
    int every = 1;
    for (int candidate : {1, 2, 5, 10, 20}) {
        every = candidate;
        if (narrowest * candidate >= labelWidth) break;
    }
    for (std::size_t t = 0; t < turnAt.size(); ++t) {
        const int turn = static_cast<int>(t) + 1;
        painter.setPen(QPen(text, 1));
        painter.drawLine(QPointF(turnAt[t], area.bottom()), QPointF(turnAt[t], area.bottom() + 4));
        // Every turn keeps its tick; only turns divisible by the interval get a number.
        if (turn % every != 0) continue;
        painter.drawText(
            QRectF(turnAt[t] - labelWidth / 2, area.bottom() + 5, labelWidth, metrics.height()),
            Qt::AlignCenter, QString::number(turn));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    QPainterPath line;
    line.moveTo(x(0), y(values[0]));
    for (std::size_t i = 1; i < values.size(); ++i)
        line.lineTo(x(i), y(values[i]));
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.drawPath(line);
    painter.setBrush(QColor(0, 0, 128));
    for (std::size_t i = 0; i < values.size(); ++i)
        painter.drawEllipse(QPointF(x(i), y(values[i])), 2.5, 2.5);
}
