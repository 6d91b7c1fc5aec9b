/*
 * Sets a speech label either on one line from a home point or wrapped into a box, shrinking the
 * font step by step until it fits, and anchored to the box's bottom edge. Spelled-out capitals are
 * joined with no-break spaces first, so wrapping never splits them.
 */
#include "speechline.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

void FitSpeechLine(QLabel* line, QPoint home, const QRect& area, int pixelSize, int smallestSize) {
    QFont font = line->font();
    font.setPixelSize(pixelSize);
    line->setFont(font);
    line->setWordWrap(false);
    const QSize oneLine = line->sizeHint();
    // QRect::right() is x + width - 1, hence the +1: for an area at x 0, width 200, a line from x
    // 20 fits when it is at most 180 wide.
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
        // If no size fits, the loop ends at smallestSize and its height is clipped below.
        if (height <= area.height() && widest <= area.width()) break;
    }
    height = std::min(height, area.height());
    line->setGeometry(area.x(), area.y() + area.height() - height, area.width(), height);
}

namespace {

// One capital letter, perhaps with a mark of punctuation after it ("A!").
bool IsSpacedLetter(const QString& word) {
    return !word.isEmpty() && word.size() <= 2 && word.front().isUpper() &&
           (word.size() == 1 || word.back().isPunct());
}

} // namespace

QString KeepSpacedWordsWhole(const QString& text) {
    constexpr int ShortestSpacedWord = 3;
    const QStringList words = text.split(QLatin1Char(' '));
    QString joined;
    for (qsizetype i = 0; i < words.size();) {
        qsizetype end = i;
        while (end < words.size() && IsSpacedLetter(words.at(end)))
            ++end;
        // Runs under three letters, like "A B", stay separate words; end = i + 1 also moves past a
        // word that is no spaced letter.
        if (end - i < ShortestSpacedWord) end = i + 1;
        if (i > 0) joined += QLatin1Char(' ');
        joined += words.mid(i, end - i).join(QChar(QChar::Nbsp));
        i = end;
    }
    return joined;
}
