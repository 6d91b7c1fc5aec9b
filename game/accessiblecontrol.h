#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

// What a screen reader learns of a control that the toolkit cannot describe by
// itself: a picture that is a die, a display field that is a button.
struct AccessibleBehaviour {
    QAccessible::Role role = QAccessible::Button;
    std::function<QString()> name;
    std::function<bool()> checked; // empty for a control that cannot be checked
    std::function<void()> press;   // what Enter, Space or a click would do
};

// The control answers the reader as the behaviour says from now on.
void MakeAccessible(QWidget* control, AccessibleBehaviour behaviour);
// A decoration that repeats what its neighbours say: the reader skips it and
// everything inside it.
void HideFromReaders(QWidget* decoration);

// Tell a listening reader that what a control says has changed.
void SayName(QWidget* control);
void SayChecked(QWidget* control);
// Whether a reader listens (or a test, below): what to tell need not be worked
// out otherwise.
bool ReadersListen();
// A test hears each event the two calls above send, also where no reader can
// listen (offscreen); an empty function ends that.
void ListenToReaderEvents(std::function<void(QWidget*, QAccessible::Event)> listener);
