#pragma once

#include "components/MagneticRules.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QAbstractNativeEventFilter;
class QMouseEvent;
class QWidget;

// Tells the program's own moves of a window from the user's, which the window
// manager reports alike: a report that answers a move the program asked for is
// its echo.
class TMoveEchoGuard {
public:
    // The program is about to move the window to `target` itself.
    void Expect(const TRect& target);
    // Whether the reported place `frame` answers the program's own move.
    bool IsEcho(const TRect& frame);

private:
    std::optional<TRect> expected;
    std::optional<TRect> answered;
};

// Makes its window snap to the screen's edges when the user moves it; optionally
// keeps it on the screen, lets it be dragged by any free point and gives it a
// sizing frame inside its edge.
//
// On Windows it works on the system's own move, size and hit-test messages, so
// the window snaps while it is dragged. Elsewhere the window manager moves the
// window and tells the program only afterwards: the window snaps when the drag
// ends, and OnMoving is called then, once.
class TMagneticForm : public QObject {
    Q_OBJECT

public:
    // `owner` is the window served; the component does nothing without one.
    explicit TMagneticForm(QWidget* owner);
    ~TMagneticForm() override;

    const TMargin& Margin() const { return margin; }
    void SetMargin(const TMargin& value) { margin = value; }
    bool AlwaysOnScreen() const { return alwaysOnScreen; }
    void SetAlwaysOnScreen(bool value) { alwaysOnScreen = value; }
    bool AlwaysMoveable() const { return alwaysMoveable; }
    void SetAlwaysMoveable(bool value) { alwaysMoveable = value; }
    const TResize& Resize() const { return resize; }
    void SetResize(const TResize& value);

    // Replaces the snapping: receives the window's proposed rectangle and may change it.
    std::function<void(QObject* sender, TRect& rect)> OnMoving;

    // The rectangle the window is to take when the user moves it to `rect`; `size`
    // is the window's outer size and `screen` the primary screen's.
    TRect Moving(TRect rect, TExtent size, TExtent screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WindowMoved();
    bool MousePressed(const QMouseEvent& event);
    void MouseMoved(const QMouseEvent& event);
    std::int32_t ClientHitTest(const QMouseEvent& event) const;

    QWidget* window;
    TMargin margin;
    bool alwaysOnScreen = false;
    bool alwaysMoveable = false;
    TResize resize;
    TMoveEchoGuard echoGuard;
    bool sizingCursor = false;
    std::unique_ptr<QAbstractNativeEventFilter> nativeFilter;
};
