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
    const QRectF area = QRectF(rect()).adjusted(
        metrics.horizontalAdvance(QStringLiteral("0000,0")) + 12, metrics.height(),
        -metrics.horizontalAdvance(QStringLiteral("00")) - 8, -metrics.height() - 8);
    if (values.empty() || area.width() <= 0 || area.height() <= 0) return;

    // A range in round steps around the values, at least ten points high.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    double bottom = std::floor(*low / 10) * 10;
    double top = std::ceil(*high / 10) * 10;
    if (top - bottom < 10) top = bottom + 10;
    const double step = std::max(10.0, std::ceil((top - bottom) / 50) * 10);
    const auto x = [&](std::size_t i) {
        return values.size() < 2 ? area.center().x()
                                 : area.left() + area.width() * static_cast<double>(i) /
                                                     static_cast<double>(values.size() - 1);
    };
    const auto y = [&](double v) {
        return area.bottom() - area.height() * (v - bottom) / (top - bottom);
    };

    painter.setPen(QPen(QColor(220, 220, 220), 1));
    for (double v = bottom; v <= top + 1e-9; v += step) {
        painter.drawLine(QPointF(area.left(), y(v)), QPointF(area.right(), y(v)));
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, y(v) - metrics.height() / 2.0, area.left() - 6, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, Points2(v).section(QLatin1Char(','), 0, 0));
        painter.setPen(QPen(QColor(220, 220, 220), 1));
    }
    // A tick under each entry: the turns of the game.
    int turn = 0;
    painter.setPen(QPen(Qt::gray, 1));
    for (std::size_t i = 1; i < values.size(); ++i)
        if (i - 1 < entries.size() && entries[i - 1]) {
            ++turn;
            painter.drawLine(QPointF(x(i), area.bottom()), QPointF(x(i), area.bottom() + 4));
            painter.drawText(QRectF(x(i) - 15, area.bottom() + 4, 30, metrics.height()),
                             Qt::AlignCenter, QString::number(turn));
        }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    QPainterPath line;
    line.moveTo(x(0), y(values[0]));
    for (std::size_t i = 1; i < values.size(); ++i)
        line.lineTo(x(i), y(values[i]));
    painter.setPen(QPen(TextNavy, 2));
    painter.drawPath(line);
    painter.setBrush(TextNavy);
    for (std::size_t i = 0; i < values.size(); ++i)
        painter.drawEllipse(QPointF(x(i), y(values[i])), 2.5, 2.5);
}
