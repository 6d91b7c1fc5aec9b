#include "focusring.h"

#include <QApplication>
#include <QPainter>
#include <QPen>

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Follow(now); });
}

void FocusRing::Add(QWidget* control, int margin) {
    margins.insert(control, margin);
}

void FocusRing::Follow(QWidget* focused) {
    const auto margin = margins.constFind(focused);
    if (margin == margins.cend()) {
        target = nullptr;
        hide();
        return;
    }
    target = focused;
    setParent(focused->parentWidget());
    setGeometry(focused->geometry().adjusted(-*margin, -*margin, *margin, *margin));
    raise();
    show();
    update();
}

// A solid line two pixels wide in the selection colour: the style's dotted
// pixel line is hard to find on the grey window, at twice the size too.
void FocusRing::paintEvent(QPaintEvent*) {
    constexpr qreal Width = 2;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(Width / 2, Width / 2, -Width / 2, -Width / 2));
}
