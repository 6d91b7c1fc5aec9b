/*
 * Connects a window to the rules in MagneticRules. The constructor takes the starting aspect ratio
 * from the window's outer size and picks one of two routes. On Windows, an application-wide native
 * filter rewrites each proposed move, keeps resizing to the ratio and answers hit tests.
 * Elsewhere, an event filter on the window snaps it after each reported move and starts system
 * moves and resizes on left presses. Both routes go through Moving, and TMoveEchoGuard keeps the
 * program's own corrective move from being snapped again.
 */
#include "MagneticForm.h"

#include "platform/desktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#include <windowsx.h>
#endif

namespace {

// Right and bottom are exclusive, as in a Windows RECT: left 10 with width 100 gives Right 110,
// where QRect::right() would give 109.
TRect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

TExtent ExtentOf(const QSize& size) {
    return {size.width(), size.height()};
}

#ifdef Q_OS_WIN

TRect FromNative(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void ToNative(const TRect& rect, RECT& native) {
    native.left = rect.Left;
    native.top = rect.Top;
    native.right = rect.Right;
    native.bottom = rect.Bottom;
}

// Stands in front of the window's own handling of the system's move, size and
// hit-test messages, in the system's own pixels.
class NativeMagnet : public QAbstractNativeEventFilter {
public:
    NativeMagnet(TMagneticForm* form, QWidget* window) : form(form), window(window) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG") return false;
        auto* msg = static_cast<MSG*>(message);
        // The filter sees messages for the whole application, so anything that is not a generic
        // message for this window's handle is passed on untouched.
        if (msg->hwnd != reinterpret_cast<HWND>(window->internalWinId())) return false;
        switch (msg->message) {
        case WM_MOVING: {
            auto* rect = reinterpret_cast<RECT*>(msg->lParam);
            RECT outer;
            GetWindowRect(msg->hwnd, &outer);
            // The outer size comes from the window's current rectangle, not the proposed one, and
            // the screen size is the primary screen's.
            const TExtent size = {outer.right - outer.left, outer.bottom - outer.top};
            const TExtent screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            ToNative(form->Moving(FromNative(*rect), size, screen), *rect);
            return false; // the window's own handling goes on with the changed rectangle
        }
        case WM_SIZING: {
            auto* rect = reinterpret_cast<RECT*>(msg->lParam);
            const auto edge = static_cast<TSizingEdge>(msg->wParam);
            // The wParam names the dragged edge or corner, and returning TRUE tells the system
            // that the rectangle was handled.
            ToNative(SizeToRatio(FromNative(*rect), edge, form->Resize().Ratio), *rect);
            *result = TRUE;
            return true;
        }
        case WM_NCHITTEST: {
            // The system's own answer is the starting zone, so HitTest changes it only within the
            // sizing border or, for an always-moveable window, over the client area.
            const auto previous = static_cast<std::int32_t>(
                DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam));
            POINT point = {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
            ScreenToClient(msg->hwnd, &point);
            RECT client;
            GetClientRect(msg->hwnd, &client);
            *result = HitTest(previous, point.x, point.y, {client.right, client.bottom},
                              form->Resize(), form->AlwaysMoveable());
            return true;
        }
        default:
            return false;
        }
    }

private:
    TMagneticForm* form;
    QWidget* window;
};

#endif

// Any other zone, including HitClient and HitCaption, gives no edges, which callers take to mean
// that the point is not a sizing zone.
Qt::Edges SizingEdges(std::int32_t zone) {
    switch (zone) {
    case HitLeft:
        return Qt::LeftEdge;
    case HitRight:
        return Qt::RightEdge;
    case HitTop:
        return Qt::TopEdge;
    case HitBottom:
        return Qt::BottomEdge;
    case HitTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case HitTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case HitBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HitBottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

Qt::CursorShape SizingCursor(Qt::Edges edges) {
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge) return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

} // namespace

// Clearing the old answered frame stops a stale match from swallowing a later move made by the
// user.
void TMoveEchoGuard::Expect(const TRect& target) {
    expected = target;
    answered.reset();
}

bool TMoveEchoGuard::IsEcho(const TRect& frame) {
    if (expected) {
        // The first report after the program's move answers it, even where the
        // window manager put the window a little elsewhere.
        answered = frame;
        expected.reset();
        return true;
    }
    // Further reports of the same answered place are also echoes; the first differing report is
    // treated as the user's and ends the match.
    if (answered && frame == *answered) return true;
    answered.reset();
    return false;
}

TMagneticForm::TMagneticForm(QWidget* owner)
    : QObject(owner), window(owner ? owner->window() : nullptr) {
    if (!window) return;
    const QRect frame = window->frameGeometry();
    // SetWidth runs while height is still 0, so the ratio is 0 at first, and only SetHeight sets
    // it to width over height.
    resize.Ratio.SetWidth(frame.width());
    resize.Ratio.SetHeight(frame.height());
    // A frameless window starts out draggable from any point that HitTest leaves as client area.
    alwaysMoveable = window->windowFlags().testFlag(Qt::FramelessWindowHint);
#ifdef Q_OS_WIN
    nativeFilter = std::make_unique<NativeMagnet>(this, window);
    QCoreApplication::instance()->installNativeEventFilter(nativeFilter.get());
#else
    window->installEventFilter(this);
#endif
}

TMagneticForm::~TMagneticForm() = default;

void TMagneticForm::SetResize(const TResize& value) {
    resize = value;
    // Mouse tracking makes MouseMove arrive with no button held, which MouseMoved needs in order
    // to show the sizing cursor.
    if (window && resize.Enabled) window->setMouseTracking(true);
}

TRect TMagneticForm::Moving(TRect rect, TExtent size, TExtent screen) {
    if (OnMoving) {
        OnMoving(this, rect);
        return rect;
    }
    return SnapToScreen(rect, size, screen, margin, alwaysOnScreen);
}

bool TMagneticForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window) {
        switch (event->type()) {
        case QEvent::Move:
            WindowMoved();
            break;
        case QEvent::MouseButtonPress:
            if (MousePressed(*static_cast<QMouseEvent*>(event))) return true;
            break;
        case QEvent::MouseMove:
            MouseMoved(*static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TMagneticForm::WindowMoved() {
    if (!window->isVisible()) return;
    const QRect geometry = window->frameGeometry();
    const TRect frame = FromQRect(geometry);
    if (echoGuard.IsEcho(frame)) return;
    const TRect target = Moving(frame, ExtentOf(geometry.size()), ExtentOf(PrimaryScreenSize()));
    // Only the position is compared. If snapping keeps it, nothing is expected or moved, so the
    // guard holds no target that would never be answered.
    if (target.Left == frame.Left && target.Top == frame.Top) return;
    echoGuard.Expect(target);
    // The guard is armed before the move, so the Move event that this call produces counts as the
    // echo.
    window->move(target.Left, target.Top);
}

std::int32_t TMagneticForm::ClientHitTest(const QMouseEvent& event) const {
    // Hit tests here start from HitClient and use the client size, so the sizing border lies
    // inside the client area.
    const QPoint point = window->mapFromGlobal(event.globalPosition().toPoint());
    return HitTest(HitClient, point.x(), point.y(), ExtentOf(window->size()), resize,
                   alwaysMoveable);
}

bool TMagneticForm::MousePressed(const QMouseEvent& event) {
    QWindow* handle = window->windowHandle();
    if (event.button() != Qt::LeftButton || !handle) return false;
    const std::int32_t zone = ClientHitTest(event);
    // Returning true once the system move or resize has started consumes the press; if the start
    // is refused, the press goes on to the widget.
    if (zone == HitCaption) return handle->startSystemMove();
    const Qt::Edges edges = SizingEdges(zone);
    return edges && handle->startSystemResize(edges);
}

void TMagneticForm::MouseMoved(const QMouseEvent& event) {
    if (!resize.Enabled || event.buttons() != Qt::NoButton) return;
    const Qt::Edges edges = SizingEdges(ClientHitTest(event));
    if (edges) {
        window->setCursor(SizingCursor(edges));
        sizingCursor = true;
    } else if (sizingCursor) {
        window->unsetCursor();
        sizingCursor = false;
    }
}
