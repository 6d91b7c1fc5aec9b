#pragma once

#include "platform/random.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Scripts the random draws of a test: each draw takes the next value, and a
// draw beyond the script fails the test. Restores the generator when done.
class ScriptedDraws {
public:
    ScriptedDraws() {
        SetRandomSource([this](int n) {
            if (values.empty()) {
                ADD_FAILURE() << "unscripted draw Random(" << n << ")";
                return 0;
            }
            const int value = values.front();
            values.pop_front();
            ranges.push_back(n);
            // A script that does not fit the draw fails the test, and the code
            // under test still gets what Random() promises.
            if (value < 0 || value >= n) {
                ADD_FAILURE() << "scripted draw " << value << " out of range for Random(" << n
                              << ")";
                return 0;
            }
            return value;
        });
    }
    ~ScriptedDraws() { SetRandomSource({}); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    void Add(std::initializer_list<int> draws) { values.insert(values.end(), draws); }
    void Add(const std::vector<int>& draws) {
        values.insert(values.end(), draws.begin(), draws.end());
    }
    bool Exhausted() const { return values.empty(); }
    // The n of every Random(n) drawn so far, in order.
    const std::vector<int>& Ranges() const { return ranges; }

private:
    std::deque<int> values;
    std::vector<int> ranges;
};

// A left click in the middle of a widget, as the player makes it.
inline void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

template <typename T = QWidget> T* Find(const QWidget* window, const QString& name) {
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << "no control named " << name.toStdString();
    return child;
}

// Watches for the modal windows a command opens while this lives. The first one
// is handed to `answer`, which must close it; any later one is closed unread.
// `shown` names the class of each, in order.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget*)> answer) : answer(std::move(answer)) {
        QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
        timer.start(0);
    }
    QStringList shown;

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last) return;
        last = modal;
        shown << QString::fromLatin1(modal->metaObject()->className());
        if (shown.size() == 1 && answer)
            answer(modal);
        else
            modal->close();
    }

    std::function<void(QWidget*)> answer;
    QWidget* last = nullptr;
    QTimer timer;
};

// Every control a player can use (buttons, fields, check boxes) lies whole
// inside its parent, and no two of the same parent overlap beyond a shared
// edge, so none hides another or is cut off.
inline void ExpectControlsLaidOut(const QWidget* window) {
    const auto usable = [](const QWidget* w) {
        return !w->isHidden() && (w->focusPolicy() != Qt::NoFocus || w->inherits("QLineEdit")) &&
               !w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_"));
    };
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        if (!usable(control) || !control->parentWidget()) continue;
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << control->objectName().toStdString() << " leaves its parent";
        for (const QWidget* other : controls) {
            if (other == control || !usable(other) ||
                other->parentWidget() != control->parentWidget() ||
                other->objectName() < control->objectName())
                continue;
            // Neighbours may share their edge line, as the card's fields do.
            const QRect shared = control->geometry().intersected(other->geometry());
            EXPECT_FALSE(shared.width() > 2 && shared.height() > 2)
                << control->objectName().toStdString() << " overlaps "
                << other->objectName().toStdString();
        }
    }
}
