#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

// The focus frame, drawn for controls that draw none of their own (a die
// picture, a display field) and for the buttons, whose own dotted frame is
// hard to see. One ring follows the keyboard focus among the controls it is
// given.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window);

    // The ring is drawn `margin` pixels outside the control (inside for a
    // negative margin).
    void Add(QWidget* control, int margin);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(QWidget* focused);

    QHash<QWidget*, int> margins;
    QPointer<QWidget> target;
};
