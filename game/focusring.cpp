#include "focusring.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
