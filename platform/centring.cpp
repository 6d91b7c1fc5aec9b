#include "centring.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

void MoveToCentre(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Waits for the frame after the first showing; gives up after a moment, so
// that a window the player has moved meanwhile stays where he put it.
class FrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || done) return false;
        if (event->type() == QEvent::Show && !shown.isValid()) shown.start();
        if (!shown.isValid()) return false;
        if (shown.hasExpired(2000)) {
            done = true;
            return false;
        }
        const QWindow* handle = window->windowHandle();
        if (!handle || handle->frameMargins().isNull()) return false;
        done = true;
        MoveToCentre(window);
        return false;
    }

private:
    QElapsedTimer shown;
    bool done = false;
};

} // namespace

void CentreOnScreen(QWidget* window) {
    MoveToCentre(window);
    // Once per window: a window centred at every showing waits for its frame
    // only the first time.
    const QString watchName = QStringLiteral("centring");
    if (window->findChild<QObject*>(watchName, Qt::FindDirectChildrenOnly)) return;
    auto* watch = new FrameWatch(window);
    watch->setObjectName(watchName);
    window->installEventFilter(watch);
}
