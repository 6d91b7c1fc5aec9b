/*
 * Counts and cuts text by grapheme clusters, each function walking a QTextBoundaryFinder from the
 * start one boundary at a time. NextBoundary turns the finder's -1 at the end into the text's
 * size, so the loops stop there; an empty text gives 0 and an empty left part.
 */
#include "characters.h"

#include <QTextBoundaryFinder>

namespace {

// Where the character after `from` ends; the text's size at its end.
qsizetype NextBoundary(QTextBoundaryFinder& finder) {
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? finder.string().size() : next;
}

} // namespace

int CharacterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    for (qsizetype at = 0; at < text.size(); at = NextBoundary(finder))
        ++count;
    return count;
}

QString LeftCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    for (int taken = 0; taken < count && at < text.size(); ++taken)
        at = NextBoundary(finder);
    return text.left(at);
}

QString OneLine(const QString& text) {
    QString line = text;
    // Each control character or separator is one UTF-16 unit and becomes one blank, so the copy
    // keeps its length.
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return line;
}
