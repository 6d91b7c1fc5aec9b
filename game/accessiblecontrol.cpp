/*
 * Gives chosen widgets a screen-reader description built from an AccessibleBehaviour, and lets
 * tests hear the change events sent for them. Register keeps each behaviour in a process-wide
 * table keyed by the widget, installs the factory once, removes the entry when the widget is
 * destroyed, and drops any description the toolkit already made, so that the factory is asked
 * again. The factory answers only for widgets in the table: a behaviour without a name gives a
 * silent, invisible border, and one with a name gives ControlInterface. SayName and SayChecked
 * tell the test listener first, if one is set, and then send the event to the toolkit.
 */
#include "accessiblecontrol.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

// Outlives no control by accident: a window torn down at the program's very
// end finds the table gone and asks nothing of it.
using BehaviourTable = QHash<QObject*, AccessibleBehaviour>;
Q_GLOBAL_STATIC(BehaviourTable, Behaviours)

class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget* control, const AccessibleBehaviour& behaviour)
        : QAccessibleWidget(control, behaviour.role), behaviour(behaviour) {}

    QString text(QAccessible::Text t) const override {
        // A name function replaces only the Name text; the description, help and other texts still
        // come from the widget.
        if (t == QAccessible::Name && behaviour.name) return behaviour.name();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = false;
        state.readOnly = false;
        // Only a behaviour with a checked function makes the control checkable, and its value is
        // read each time the reader asks, so the table never needs updating when it changes.
        if (behaviour.checked) {
            state.checkable = true;
            state.checked = behaviour.checked();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Prepending puts the press or toggle action ahead of the widget's own actions.
        if (behaviour.press) names.prepend(PressName());
        return names;
    }

    void doAction(const QString& action) override {
        // A disabled control ignores the press, and any other action name goes to the widget's
        // usual handling.
        if (behaviour.press && action == PressName() && widget()->isEnabled())
            behaviour.press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QString PressName() const {
        // The same press function is named toggle for a checkable control and press for any other,
        // so the reader names the action to fit.
        return behaviour.checked ? QAccessibleActionInterface::toggleAction()
                                 : QAccessibleActionInterface::pressAction();
    }

    AccessibleBehaviour behaviour;
};

// Says nothing and has nothing inside it to say.
class SilentInterface : public QAccessibleWidget {
public:
    explicit SilentInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Border) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    // Once the global table is gone at program end, every widget falls back to the toolkit's own
    // description.
    if (Behaviours.isDestroyed()) return nullptr;
    const auto found = Behaviours->constFind(object);
    if (found == Behaviours->cend()) return nullptr;
    // The cast holds because Register stores only widgets as keys.
    auto* widget = static_cast<QWidget*>(object);
    // An empty name function marks a decoration from HideFromReaders, whose default behaviour has
    // no name.
    if (!found->name) return new SilentInterface(widget);
    return new ControlInterface(widget, *found);
}

void Register(QWidget* control, AccessibleBehaviour behaviour) {
    // The static initialiser installs the factory on the first registration only.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    // Insert replaces the behaviour of a control that was registered before, so a second call
    // changes what the reader hears.
    Behaviours->insert(control, std::move(behaviour));
    // The table check keeps this handler from touching the table after it has been destroyed.
    QObject::connect(control, &QObject::destroyed, [control] {
        if (!Behaviours.isDestroyed()) Behaviours->remove(control);
    });
    // The toolkit describes a control as soon as it sends its first event,
    // listener or not, and keeps that description: drop it, so the next
    // question gets the new one.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

} // namespace

void MakeAccessible(QWidget* control, AccessibleBehaviour behaviour) {
    Register(control, std::move(behaviour));
}

void HideFromReaders(QWidget* decoration) {
    // A default behaviour has no name, so the factory answers for this widget with
    // SilentInterface.
    Register(decoration, AccessibleBehaviour{});
}

namespace {

std::function<void(QWidget*, QAccessible::Event)>& Listener() {
    static std::function<void(QWidget*, QAccessible::Event)> listener;
    return listener;
}

} // namespace

bool ReadersListen() {
    // With a test listener set, callers work out their texts even where no reader is active.
    return QAccessible::isActive() || Listener();
}

void ListenToReaderEvents(std::function<void(QWidget*, QAccessible::Event)> listener) {
    Listener() = std::move(listener);
}

void SayName(QWidget* control) {
    // The listener hears the event before the toolkit does, even where no reader is active.
    if (Listener()) Listener()(control, QAccessible::NameChanged);
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SayChecked(QWidget* control) {
    if (Listener()) Listener()(control, QAccessible::StateChanged);
    QAccessible::State changed;
    // The event carries only the set of flags that changed; the reader then asks state() for the
    // new checked value.
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}
