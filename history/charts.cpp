/*
 * Draws two charts with QPainter: a dot chart of values game by game, with an optional
 * moving-average line and reference level, and a bar chart of counts per band. Both share the same
 * axis code: AxisFor picks a rounded range and step, LeftMarginFor makes room for the widest axis
 * number, and DrawFrame draws the grid lines, their numbers and the frame's left and bottom sides.
 * The setters only store their data and call update(), so each paintEvent builds the whole picture
 * again from the stored members. GameTicks picks which game numbers the dot chart labels below its
 * plot.
 */
#include "charts.h"

#include "platform/language.h"

#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Pixel margins around the plot; the bottom one holds the game or band labels under the frame.
constexpr int BottomMargin = 20;
constexpr int TopMargin = 8;
constexpr int RightMargin = 12;
// Between the frame and the first and last dot, so that none sits on the frame.
constexpr double Inset = 8;

// A step of 1, 2 or 5 times a power of ten that gives about `lines` lines.
double NiceStep(double span, int lines) {
    // The floor keeps a zero span away from log10. For example, span 23 with 5 lines gives raw 4.6
    // and power 1, so 1 and 2 fail and the step is 5; span 37 gives raw 7.4 and a step of 10.
    const double raw = std::max(span / lines, 1e-9);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The tiny tolerance lets a raw step that is already 2 or 5, up to rounding error, keep that
    // factor instead of moving to the next one.
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power * (1 + 1e-9)) return factor * power;
    return 10 * power;
}

QString AxisNumber(double value, int decimals) {
    if (std::abs(value) < 1e-9) value = 0; // no "-0"
    // A fixed count of decimals, so that every number on one axis has the same number of digits
    // after the point.
    return NumberLocale().toString(value, 'f', decimals);
}

// The left margin that the widest number of the axis needs.
int LeftMarginFor(const QFontMetrics& metrics, const ChartAxis& axis) {
    // Walks the same values that DrawFrame labels; the half step of slack keeps floating drift
    // from dropping the top line.
    int widest = 0;
    for (double y = axis.low; y <= axis.high + axis.step / 2; y += axis.step)
        widest = std::max(widest, metrics.horizontalAdvance(AxisNumber(y, axis.decimals)));
    // The extra 10 pixels leave a 5-pixel gap on each side of the numbers, since DrawFrame ends
    // them 5 pixels before the frame.
    return widest + 10;
}

// The lines across the plot with their numbers, and the frame's two axes;
// `inner` is where the values lie, inside the frame `plot`.
void DrawFrame(QPainter& p, const QPalette& palette, const QRectF& plot, const QRectF& inner,
               const ChartAxis& axis) {
    // Maps a value to a pixel row: `low` sits at the inner bottom and `high` at the inner top.
    // AxisFor keeps high at least one step above low, so the division never meets zero.
    const auto at = [&](double y) {
        return inner.bottom() - (y - axis.low) / (axis.high - axis.low) * inner.height();
    };
    // Uses the same half-step slack as LeftMarginFor, so both count the same lines.
    for (double y = axis.low; y <= axis.high + axis.step / 2; y += axis.step) {
        // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the painter's scale.
        p.setPen(QPen(palette.color(QPalette::Midlight), 0));
        p.drawLine(QPointF(plot.left(), at(y)), QPointF(plot.right(), at(y)));
        p.setPen(palette.color(QPalette::WindowText));
        // Each number is right-aligned in a 16-pixel band centred on its line, between the
        // widget's left edge and 5 pixels before the frame.
        p.drawText(QRectF(0, at(y) - 8, plot.left() - 5, 16), Qt::AlignRight | Qt::AlignVCenter,
                   AxisNumber(y, axis.decimals));
    }
    p.setPen(QPen(palette.color(QPalette::WindowText), 0));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
}

} // namespace

ChartAxis AxisFor(double low, double high, int lines, bool whole) {
    if (high < low) std::swap(low, high);
    // The shortest allowed span is 1, or a tenth of the larger magnitude if that is more. For
    // example, low = high = 50 gives a span of 5, so the range becomes 47.5 to 52.5; the step is
    // 1, so the axis runs from 47 to 53 with no decimals.
    const double least = std::max(1.0, std::max(std::abs(low), std::abs(high)) * 0.1);
    if (high - low < least) {
        const double middle = (low + high) / 2;
        low = middle - least / 2;
        high = middle + least / 2;
    }
    ChartAxis axis;
    axis.step = NiceStep(high - low, lines);
    // Rounding to a whole step of at least 1 keeps count axes from ever showing half a game.
    if (whole) axis.step = std::max(1.0, std::round(axis.step));
    // The epsilon keeps a value already on a multiple of the step from being pushed down a step by
    // rounding error, and the same holds upward for `high`.
    axis.low = std::floor(low / axis.step + 1e-9) * axis.step;
    // At least one step above `low`, so the span is never zero.
    axis.high = std::max(std::ceil(high / axis.step - 1e-9) * axis.step, axis.low + axis.step);
    // Step 0.2 gives 1 decimal and step 0.05 gives 2; the epsilon keeps step 0.1 at 1 decimal
    // instead of 2.
    axis.decimals = axis.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(axis.step) - 1e-9));
    return axis;
}

// When there is at least one game, the first and last games are always labelled. For example, 47
// games and 5 labels give a step of 10 and ticks 1, 10, 20, 30, 40, 47. With 43 games, 40 is
// dropped because (43 − 40) × 2 = 6 is less than 10.
std::vector<std::size_t> GameTicks(std::size_t count, int labels) {
    std::vector<std::size_t> ticks;
    if (count == 0) return ticks;
    ticks.push_back(1);
    if (count == 1) return ticks;
    // The step is at least 1, so the loop moves on even when NiceStep returns a fraction. Labels
    // are at least 1, so the division never meets zero.
    const auto step = static_cast<std::size_t>(
        std::max(1.0, NiceStep(static_cast<double>(count), std::max(1, labels))));
    for (std::size_t game = step; game < count; game += step)
        // The last game is labelled itself; a step too near it is left out.
        if (game > 1 && (count - game) * 2 >= step) ticks.push_back(game);
    ticks.push_back(count);
    return ticks;
}

SeriesChart::SeriesChart(QWidget* parent) : QWidget(parent) {
    // The Base background is filled before each paint, so the chart needs no clearing of its own.
    setMinimumSize(320, 150);
    // Reached by Tab, so that a screen reader reads its trend (its accessible name).
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// Parameters arrive by value and are moved in. Only a repaint is scheduled; all layout happens in
// paintEvent.
void SeriesChart::SetSeries(std::vector<double> newValues, std::vector<double> newAverage,
                            std::optional<double> newLevel, QString newLevelName,
                            std::vector<std::int64_t> newTimes) {
    values = std::move(newValues);
    average = std::move(newAverage);
    level = newLevel;
    levelName = std::move(newLevelName);
    times = std::move(newTimes);
    update();
}

void SeriesChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The 2-pixel pen is centred on a rectangle inset by one pixel, so the focus frame stays
        // wholly inside the widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // With no values there are no axes, only the message.
    if (values.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("Noch keine Spiele"));
        return;
    }
    auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    double low = *lowest;
    double high = *highest;
    // The level widens the range, so its line always falls inside the plot.
    if (level) {
        low = std::min(low, *level);
        high = std::max(high, *level);
    }
    const ChartAxis axis = AxisFor(low, high, 5);
    const int left = LeftMarginFor(fontMetrics(), axis);
    const QRectF plot(left, TopMargin, width() - left - RightMargin,
                      height() - TopMargin - BottomMargin);
    // `inner` is inset on all sides, so the first and last dots and the extreme values sit clear
    // of the frame.
    const QRectF inner = plot.adjusted(Inset, Inset, -Inset, -Inset);
    DrawFrame(p, palette(), plot, inner, axis);

    const auto n = static_cast<double>(values.size());
    // The first game sits at the inner left and the last at the inner right. A single game is
    // centred, which also avoids dividing by n − 1 = 0.
    const auto x = [&](std::size_t i) {
        return n <= 1 ? inner.center().x()
                      : inner.left() + inner.width() * static_cast<double>(i) / (n - 1);
    };
    const auto y = [&](double v) {
        return inner.bottom() - (v - axis.low) / (axis.high - axis.low) * inner.height();
    };

    const QColor dotColour(40, 80, 190);
    // Above 2000 games, the grid has one cell per pixel of `inner`. For example, a width of 600
    // gives 601 columns, and each cell is filled at most once, however many games land in it.
    if (values.size() > 2000) {
        // Many games: one small square per spot of the screen that a game
        // falls on, however many fall there.
        const int columns = std::max(1, static_cast<int>(inner.width()) + 1);
        const int rows = std::max(1, static_cast<int>(inner.height()) + 1);
        std::vector<bool> hit(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        // Antialiasing is off so that the squares stay sharp, and it is switched back on after the
        // loop for the drawing that follows.
        p.setRenderHint(QPainter::Antialiasing, false);
        QColor faint = dotColour;
        faint.setAlpha(150);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Clamping keeps dots on the edges of `inner` inside the grid.
            const int cx = std::clamp(static_cast<int>(x(i) - inner.left()), 0, columns - 1);
            const int cy = std::clamp(static_cast<int>(y(values[i]) - inner.top()), 0, rows - 1);
            const auto cell = static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(cx);
            if (hit[cell]) continue;
            hit[cell] = true;
            // A 3-by-3 square centred on the cell's pixel.
            p.fillRect(QRectF(inner.left() + cx - 1, inner.top() + cy - 1, 3, 3), faint);
        }
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        // The Base-coloured outline keeps overlapping dots apart.
        p.setPen(QPen(palette().color(QPalette::Base), 1));
        p.setBrush(dotColour);
        // Up to 60 games use radius 4, from 61 to 400 radius 3, and above that 2.5.
        const double radius = values.size() > 400 ? 2.5 : values.size() > 60 ? 3 : 4;
        for (std::size_t i = 0; i < values.size(); ++i)
            p.drawEllipse(QPointF(x(i), y(values[i])), radius, radius);
    }

    // The level is drawn after the dots, so it lies over them. Its name is right-aligned just
    // above the line.
    if (level) {
        p.setPen(QPen(QColor(0, 140, 60), 1.5, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y(*level)), QPointF(plot.right(), y(*level)));
        p.drawText(QRectF(plot.left() + 4, y(*level) - 16, plot.width() - 8, 14),
                   Qt::AlignRight | Qt::AlignBottom, levelName);
    }
    // Only drawn when the average fits within the values, because it is placed against the last
    // average.size() games.
    if (!average.empty() && average.size() <= values.size()) {
        // The average of the last values: it begins where its window is full.
        const std::size_t first = values.size() - average.size();
        // About two points of the line per pixel are all a screen can show.
        const auto step = std::max<std::size_t>(
            1, average.size() / static_cast<std::size_t>(std::max(1.0, 2 * inner.width())));
        // For example, 100 values and 91 averages (a window of 10) start the line at game 10. An
        // inner width of 500 allows 1000 points, so 5000 averages are thinned to every 5th.
        QPainterPath path(QPointF(x(first), y(average[0])));
        for (std::size_t i = step; i < average.size(); i += step)
            path.lineTo(x(first + i), y(average[i]));
        // The last point is always added, so thinning never stops the line short of the last game.
        path.lineTo(x(values.size() - 1), y(average.back()));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        // A single point makes no visible path, so it is shown as a dot.
        if (average.size() == 1)
            p.drawEllipse(QPointF(x(first), y(average[0])), 2, 2);
        else
            p.drawPath(path);
    }

    // The game axis: game numbers at even steps, or the day of each such game.
    const bool dated = times.size() == values.size() && times.back() - times.front() >= 86400;
    // Dates are used only when there is a time for every value and the games span at least 86400
    // seconds, that is one day; otherwise game numbers are shown.
    const QLocale locale = NumberLocale();
    // German order puts the day first and the other order puts the month first; a two-digit year
    // keeps labels short.
    const QString dayFormat =
        locale.language() == QLocale::German ? QStringLiteral("d.M.yy") : QStringLiteral("M/d/yy");
    // The width of a sample label plus 16 pixels of gap decides how many labels fit across
    // `inner`.
    const int labelWidth = fontMetrics().horizontalAdvance(dated ? QStringLiteral("88.88.88")
                                                                 : QStringLiteral("88888")) +
                           16;
    const auto ticks =
        GameTicks(values.size(), std::max(1, static_cast<int>(inner.width()) / labelWidth));
    p.setPen(palette().color(QPalette::WindowText));
    // The right end of the last drawn label plus a 6-pixel gap. A label that would overlap it is
    // skipped together with its tick mark.
    double lastRight = -1e9;
    for (std::size_t game : ticks) {
        // Game numbers are 1-based, while `x`, `values` and `times` are 0-based.
        const double at = x(game - 1);
        const QString text =
            dated
                ? locale.toString(QDateTime::fromSecsSinceEpoch(times[game - 1]).date(), dayFormat)
                : locale.toString(qulonglong(game));
        const double half = fontMetrics().horizontalAdvance(text) / 2.0 + 2;
        // Clamping keeps the first and last labels from running past the widget's edges.
        const double from = std::clamp(at - half, 0.0, width() - 2 * half);
        if (from < lastRight) continue; // no label over another
        lastRight = from + 2 * half + 6;
        p.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + 3));
        p.drawText(QRectF(from, plot.bottom() + 3, 2 * half, BottomMargin - 3),
                   Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

HistogramChart::HistogramChart(QWidget* parent) : QWidget(parent) {
    // The same size and background as the dot chart. It takes no keyboard focus.
    setMinimumSize(320, 150);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// `from` needs an entry for each count that gets a label.
void HistogramChart::SetBins(std::vector<int> newFrom, int newWidth, std::vector<int> newCounts) {
    from = std::move(newFrom);
    width = newWidth;
    counts = std::move(newCounts);
    update();
}

void HistogramChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (counts.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("Noch keine Spiele"));
        return;
    }
    // The tallest bar sets the top of the axis, in whole steps.
    const int most = *std::max_element(counts.begin(), counts.end());
    ChartAxis axis = AxisFor(0, most, 5, true);
    // Forces the axis to start at zero so that bar heights stay in proportion. When every count is
    // 0, AxisFor returns −1 to 1, and this lifts the bottom back to 0.
    axis.low = 0;
    const int left = LeftMarginFor(fontMetrics(), axis);
    const QRectF plot(left, TopMargin, QWidget::width() - left - RightMargin,
                      height() - TopMargin - BottomMargin);
    // Inset only at the top: the bars stand on the frame and fill its full width.
    const QRectF inner = plot.adjusted(0, Inset, 0, 0);
    DrawFrame(p, palette(), plot, inner, axis);
    const double bar = plot.width() / static_cast<double>(counts.size());
    p.setPen(QPen(palette().color(QPalette::Base), 1));
    p.setBrush(QColor(70, 110, 200));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Height in proportion to `axis.high`, which is at least the largest count, so the tallest
        // bar fits.
        const double h = counts[i] / axis.high * inner.height();
        p.drawRect(QRectF(plot.left() + bar * static_cast<double>(i), plot.bottom() - h, bar, h));
    }
    p.setPen(palette().color(QPalette::WindowText));
    const QLocale locale = NumberLocale();
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("8888")) + 12;
    // Only every few bars get a label, so that labels do not overlap. For example, 10-pixel bars
    // with 40-pixel labels show every 4th.
    const auto every =
        static_cast<std::size_t>(std::max(1.0, std::ceil(labelWidth / std::max(bar, 1.0))));
    // Each label starts at its bar's left edge and gives the lower end of the band.
    for (std::size_t i = 0; i < counts.size(); i += every)
        p.drawText(QRectF(plot.left() + bar * static_cast<double>(i), plot.bottom() + 2, labelWidth,
                          BottomMargin - 2),
                   Qt::AlignLeft | Qt::AlignTop, locale.toString(from[i]));
}
