#pragma once

#include <cstdint>
#include <optional>

// How a magnetic window snaps, sizes and answers the mouse: plain rules over
// rectangles, in screen pixels.

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

struct TExtent {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Snap distances from each screen edge, counted positive towards the middle of
// the screen: an edge snaps when it lies strictly between Min and Max.
struct TMargin {
    bool Enabled = true;
    std::int32_t LeftMin = -5;
    std::int32_t LeftMax = 10;
    std::int32_t RightMin = -5;
    std::int32_t RightMax = 10;
    std::int32_t TopMin = -5;
    std::int32_t TopMax = 10;
    std::int32_t BottomMin = -5;
    std::int32_t BottomMax = 10;
};

// A fixed width-to-height ratio for sizing by a corner. Width, Height and
// AspectRatio follow one another: writing one derives the others.
class TRatio {
public:
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    std::int32_t Width() const { return width; }
    // AspectRatio becomes value / Height, or 0 without a height.
    void SetWidth(std::int32_t value);
    std::int32_t Height() const { return height; }
    // AspectRatio becomes Width / value, or 0 for a value of 0.
    void SetHeight(std::int32_t value);
    float AspectRatio() const { return aspectRatio; }
    // Width becomes 100 and Height 100 / value cut to a whole number (0 for 0).
    void SetAspectRatio(float value);

private:
    bool enabled = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float aspectRatio = 0;
};

struct TResize {
    bool Enabled = false; // a frame inside the window's edge sizes the window
    TRatio Ratio;
    std::int32_t BorderWidth = 5;
};

// The window rectangle `rect`, proposed while the window is moved, with its edges
// pulled onto the screen's: left, top, bottom, right in that order, each on the
// result of the one before. `window` is the window's outer size, which a snap keeps.
TRect SnapToScreen(TRect rect, TExtent window, TExtent screen, const TMargin& margin,
                   bool alwaysOnScreen);

// Which edge or corner of a window the user drags to size it.
enum class TSizingEdge : std::int32_t {
    Left = 1,
    Right = 2,
    Top = 3,
    TopLeft = 4,
    TopRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

// The proposed rectangle while the user drags `edge`: a corner makes the width
// follow the height at the ratio's AspectRatio; a side changes nothing.
TRect SizeToRatio(TRect rect, TSizingEdge edge, const TRatio& ratio);

// What a point of a window stands for when the mouse is over it.
enum THitZone : std::int32_t {
    HitClient = 1,
    HitCaption = 2,
    HitLeft = 10,
    HitRight = 11,
    HitTop = 12,
    HitTopLeft = 13,
    HitTopRight = 14,
    HitBottom = 15,
    HitBottomLeft = 16,
    HitBottomRight = 17,
};

// The zone under `point` (client coordinates) of a client area of size `client`:
// the sizing frame when resize.Enabled, else `previous`; the client area becomes
// the caption when the window moves by any free point.
std::int32_t HitTest(std::int32_t previous, std::int32_t x, std::int32_t y, TExtent client,
                     const TResize& resize, bool alwaysMoveable);
