#include "charts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int LeftMargin = 40;
constexpr int BottomMargin = 18;
constexpr int TopMargin = 8;
constexpr int RightMargin = 8;

// A step of 1, 2 or 5 times a power of ten that gives about `lines` lines.
double NiceStep(double span, int lines) {
    const double raw = std::max(span / lines, 1e-9);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power) return factor * power;
    return 10 * power;
}

void DrawFrame(QPainter& p, const QPalette& palette, const QRectF& plot, double low, double high) {
    p.setPen(QPen(palette.color(QPalette::Mid), 0));
    const double step = NiceStep(high - low, 4);
    for (double y = std::ceil(low / step) * step; y <= high + 1e-9; y += step) {
        const double at = plot.bottom() - (y - low) / (high - low) * plot.height();
        p.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        p.setPen(palette.color(QPalette::WindowText));
        p.drawText(QRectF(0, at - 8, LeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y, 'g', 6));
        p.setPen(QPen(palette.color(QPalette::Mid), 0));
    }
    p.setPen(QPen(palette.color(QPalette::WindowText), 0));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
}

} // namespace

SeriesChart::SeriesChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 150);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void SeriesChart::SetSeries(std::vector<double> newValues, std::vector<double> newAverage,
                            std::optional<double> newLevel, QString newLevelName) {
    values = std::move(newValues);
    average = std::move(newAverage);
    level = newLevel;
    levelName = std::move(newLevelName);
    update();
}

void SeriesChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(LeftMargin, TopMargin, width() - LeftMargin - RightMargin,
                      height() - TopMargin - BottomMargin);
    if (values.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("Noch keine Spiele"));
        return;
    }
    double low = *std::min_element(values.begin(), values.end());
    double high = *std::max_element(values.begin(), values.end());
    if (level) {
        low = std::min(low, *level);
        high = std::max(high, *level);
    }
    const double step = NiceStep(std::max(high - low, 1.0), 4);
    low = std::floor(low / step) * step;
    high = std::max(std::ceil(high / step) * step, low + step);
    DrawFrame(p, palette(), plot, low, high);

    const auto n = static_cast<double>(values.size());
    const auto x = [&](std::size_t i) {
        return n <= 1 ? plot.center().x()
                      : plot.left() + plot.width() * static_cast<double>(i) / (n - 1);
    };
    const auto y = [&](double v) {
        return plot.bottom() - (v - low) / (high - low) * plot.height();
    };

    // Many games: small squares, drawn without smoothing, a few thousand at once.
    const bool many = values.size() > 400;
    const QColor dotColour(70, 110, 200, many ? 90 : 170);
    if (many) {
        p.setRenderHint(QPainter::Antialiasing, false);
        for (std::size_t i = 0; i < values.size(); ++i)
            p.fillRect(QRectF(x(i) - 1, y(values[i]) - 1, 2, 2), dotColour);
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(dotColour);
        for (std::size_t i = 0; i < values.size(); ++i)
            p.drawEllipse(QPointF(x(i), y(values[i])), 2.5, 2.5);
    }

    if (level) {
        p.setPen(QPen(QColor(0, 140, 60), 1.5, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y(*level)), QPointF(plot.right(), y(*level)));
        p.drawText(QRectF(plot.left() + 4, y(*level) - 16, plot.width() - 8, 14),
                   Qt::AlignRight | Qt::AlignBottom, levelName);
    }
    if (average.size() > 1) {
        // About two points of the line per pixel are all a screen can show.
        const auto step = std::max<std::size_t>(
            1, average.size() / static_cast<std::size_t>(std::max(1.0, 2 * plot.width())));
        QPainterPath path(QPointF(x(0), y(average[0])));
        for (std::size_t i = step; i < average.size(); i += step)
            path.lineTo(x(i), y(average[i]));
        path.lineTo(x(average.size() - 1), y(average.back()));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawPath(path);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), BottomMargin - 2),
               Qt::AlignLeft | Qt::AlignTop, QString::number(1));
    p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), BottomMargin - 2),
               Qt::AlignRight | Qt::AlignTop, QString::number(values.size()));
}

HistogramChart::HistogramChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 150);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void HistogramChart::SetBins(std::vector<int> newFrom, int newWidth, std::vector<int> newCounts) {
    from = std::move(newFrom);
    width = newWidth;
    counts = std::move(newCounts);
    update();
}

void HistogramChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(LeftMargin, TopMargin, QWidget::width() - LeftMargin - RightMargin,
                      height() - TopMargin - BottomMargin);
    if (counts.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("Noch keine Spiele"));
        return;
    }
    const int most = *std::max_element(counts.begin(), counts.end());
    const double high = std::max(1.0, std::ceil(most / NiceStep(most, 4)) * NiceStep(most, 4));
    DrawFrame(p, palette(), plot, 0, high);
    const double bar = plot.width() / static_cast<double>(counts.size());
    p.setPen(QPen(palette().color(QPalette::Base), 1));
    p.setBrush(QColor(70, 110, 200));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double h = counts[i] / high * plot.height();
        p.drawRect(QRectF(plot.left() + bar * static_cast<double>(i), plot.bottom() - h, bar, h));
    }
    p.setPen(palette().color(QPalette::WindowText));
    const std::size_t every = std::max<std::size_t>(1, counts.size() / 6);
    for (std::size_t i = 0; i < counts.size(); i += every)
        p.drawText(QRectF(plot.left() + bar * static_cast<double>(i), plot.bottom() + 2, 60,
                          BottomMargin - 2),
                   Qt::AlignLeft | Qt::AlignTop, QString::number(from[i]));
}
