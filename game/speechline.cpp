#include "speechline.h"

#include <QFontMetrics>
#include <QLabel>

void FitSpeechLine(QLabel* line, QPoint home, const QRect& area, int pixelSize, int smallestSize) {
    QFont font = line->font();
    font.setPixelSize(pixelSize);
    line->setFont(font);
    line->setWordWrap(false);
    const QSize oneLine = line->sizeHint();
    if (home.x() + oneLine.width() <= area.right() + 1) {
        line->setGeometry(QRect(home, oneLine));
        return;
    }
    line->setWordWrap(true);
    int height = 0;
    for (int pixels = pixelSize; pixels >= smallestSize; --pixels) {
        font.setPixelSize(pixels);
        line->setFont(font);
        height = line->heightForWidth(area.width());
        const int widest =
            QFontMetrics(font)
                .boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, line->text())
                .width();
        if (height <= area.height() && widest <= area.width()) break;
    }
    height = std::min(height, area.height());
    line->setGeometry(area.x(), area.y() + area.height() - height, area.width(), height);
}
