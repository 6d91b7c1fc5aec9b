/*
 * Geometry behind the magnetic window, with no window access. TRatio keeps width, height and their
 * single-precision quotient in step. SnapToScreen pulls a moved rectangle onto the screen edges,
 * SizeToRatio corrects a corner drag to the ratio, and HitTest sorts a client point into sizing
 * zones.
 */
#include "MagneticRules.h"

#include <cmath>
#include <limits>

namespace {

// Quotients are stored in single precision, as the ratio keeps them.
float Quotient(double dividend, double divisor) {
    return divisor == 0 ? 0.0f : static_cast<float>(dividend / divisor);
}

// A whole number of pixels, cut towards zero and kept within range.
std::int32_t WholePixels(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Clamping before the cast keeps out-of-range values at the int32 limits, where the cast alone
    // would be undefined.
    if (value <= low) return std::numeric_limits<std::int32_t>::min();
    if (value >= high) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value));
}

bool Snaps(std::int32_t distance, std::int32_t min, std::int32_t max, const TMargin& margin,
           bool alwaysOnScreen) {
    // The margin range is open at both ends: with min -20 and max 20, a distance of 15 snaps and
    // 20 does not. A negative distance means the edge is past the screen.
    return (margin.Enabled && min < distance && distance < max) || (alwaysOnScreen && distance < 0);
}

} // namespace

void TRatio::SetWidth(std::int32_t value) {
    width = value;
    aspectRatio = Quotient(value, height);
}

void TRatio::SetHeight(std::int32_t value) {
    height = value;
    aspectRatio = Quotient(width, value);
}

void TRatio::SetAspectRatio(float value) {
    aspectRatio = value;
    width = 100;
    // Width is fixed at 100 and height is derived: 1.5 gives 100/1.5 = 66.67, cut to 66.
    height = value == 0 ? 0 : WholePixels(100.0 / static_cast<double>(value));
}

TRect SnapToScreen(TRect rect, TExtent window, TExtent screen, const TMargin& margin,
                   bool alwaysOnScreen) {
    // Distances are measured as the edges stand after the snaps before them.
    if (Snaps(rect.Left, margin.LeftMin, margin.LeftMax, margin, alwaysOnScreen)) {
        rect.Left = 0;
        rect.Right = window.Width;
    }
    if (Snaps(rect.Top, margin.TopMin, margin.TopMax, margin, alwaysOnScreen)) {
        rect.Top = 0;
        rect.Bottom = window.Height;
    }
    if (Snaps(screen.Height - rect.Bottom, margin.BottomMin, margin.BottomMax, margin,
              alwaysOnScreen)) {
        rect.Bottom = screen.Height;
        rect.Top = screen.Height - window.Height;
    }
    // The right edge is checked last and wins. A 2000-wide window at Left -5 on a 1920 screen,
    // with AlwaysOnScreen, first snaps to Left 0 and Right 2000; its right distance of -80 then
    // moves it to Left -80 and Right 1920.
    if (Snaps(screen.Width - rect.Right, margin.RightMin, margin.RightMax, margin,
              alwaysOnScreen)) {
        rect.Right = screen.Width;
        rect.Left = screen.Width - window.Width;
    }
    return rect;
}

TRect SizeToRatio(TRect rect, TSizingEdge edge, const TRatio& ratio) {
    if (!ratio.Enabled() || ratio.AspectRatio() == 0) return rect;
    const std::int32_t width =
        WholePixels(static_cast<double>(rect.Height()) * static_cast<double>(ratio.AspectRatio()));
    // Side drags are left alone; corners set the width from the height, so height 300 at ratio 1.5
    // gives 450, measured from the fixed side.
    switch (edge) {
    case TSizingEdge::TopRight:
    case TSizingEdge::BottomRight:
        rect.Right = rect.Left + width;
        break;
    case TSizingEdge::TopLeft:
    case TSizingEdge::BottomLeft:
        rect.Left = rect.Right - width;
        break;
    default:
        break;
    }
    return rect;
}

std::int32_t HitTest(std::int32_t previous, std::int32_t x, std::int32_t y, TExtent client,
                     const TResize& resize, bool alwaysMoveable) {
    std::int32_t result = previous;
    if (resize.Enabled) {
        const std::int32_t border = resize.BorderWidth;
        const bool left = x < border;
        const bool top = y < border;
        const bool right = x >= client.Width - border;
        // The bottom zone is one pixel thinner than the others.
        const bool bottom = y > client.Height - border;
        // Left is tested before right, so where the zones overlap in a narrow client area, the
        // left zones win.
        if (left && top)
            result = HitTopLeft;
        else if (left && bottom)
            result = HitBottomLeft;
        else if (left)
            result = HitLeft;
        else if (right && top)
            result = HitTopRight;
        else if (right && bottom)
            result = HitBottomRight;
        else if (right)
            result = HitRight;
        else if (top)
            result = HitTop;
        else if (bottom)
            result = HitBottom;
    }
    // Sizing zones outrank dragging, since only points still left as client area become caption.
    if (result == HitClient && alwaysMoveable) result = HitCaption;
    return result;
}
