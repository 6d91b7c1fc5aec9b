/*
 * Makes ParagraphText readable by paragraph, both for a screen reader and from the keyboard. A
 * QAccessible factory is installed by the first ParagraphText built, and it gives each
 * ParagraphText a ParagraphInterface. That interface answers a reader's text queries from the
 * widget's plain text and its caret, and moves the caret or selection when the reader asks. Each
 * offset the reader passes is first clamped to 0..characterCount(). Separately, keyPressEvent
 * makes Up and Down step by document block rather than by wrapped line, so the caret lands where
 * the reader's line begins.
 */
#include "paragraphtext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>

namespace {

// The text as a reader reads it: lines are paragraphs (the document's blocks);
// words, sentences and characters as the text's own boundaries give them.
class ParagraphInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is EditableText, and state() then adds readOnly, so the text is announced as one
    // that cannot be changed.
    explicit ParagraphInterface(ParagraphText* text)
        : QAccessibleWidget(text, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the text interface is served here; every other kind goes to the base class.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        // The value is the whole plain text, in which the document's blocks are separated by line
        // breaks.
        if (t == QAccessible::Value) return All();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Edit()->textCursor();
        *start = *end = 0;
        // At most one selection exists, the caret's own. Any other index, or having no selection,
        // reports the empty range 0..0.
        if (index != 0 || !cursor.hasSelection()) return;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
    int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = Edit()->textCursor();
        cursor.clearSelection();
        Edit()->setTextCursor(cursor);
    }
    // The index is ignored because there is only one selection. The anchor goes to start and the
    // caret to end, so an end before the start gives a backwards selection.
    void setSelection(int, int start, int end) override {
        QTextCursor cursor = Edit()->textCursor();
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        Edit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = Edit()->textCursor();
        cursor.setPosition(Clamp(position));
        Edit()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override {
        return All().mid(Clamp(start), Clamp(end) - Clamp(start));
    }
    int characterCount() const override { return static_cast<int>(All().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(Clamp(offset));
        const QRect at = Edit()->cursorRect(cursor);
        // cursorRect is in viewport coordinates, so its top left is mapped to screen coordinates
        // and its size is kept.
        return QRect(Edit()->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // This is the inverse of characterRect: a screen point is mapped into the viewport, then
        // turned into the caret position nearest to it.
        return Edit()->cursorForPosition(Edit()->viewport()->mapFromGlobal(point)).position();
    }
    // Moving the caret to the start and scrolling it into view brings the substring's beginning on
    // screen; the end is not used.
    void scrollToSubstring(int start, int) override {
        QTextCursor cursor = Edit()->textCursor();
        cursor.setPosition(Clamp(start));
        Edit()->setTextCursor(cursor);
        Edit()->ensureCursorVisible();
    }
    // No formatting is reported: the whole text is one run without attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        Unit(Clamp(offset), type, start, end);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        Unit(Clamp(offset), type, start, end);
        if (*start == 0) {
            *end = 0;
            return {};
        }
        Unit(*start - 1, type, start, end);
        return text(*start, *end);
    }
    // A unit reaching the text's end has nothing after it, reported as the empty range at the end.
    // Otherwise the result is the unit that begins where the current one ends.
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        Unit(Clamp(offset), type, start, end);
        if (*end >= characterCount()) {
            *start = *end = characterCount();
            return {};
        }
        Unit(*end, type, start, end);
        return text(*start, *end);
    }

private:
    QTextEdit* Edit() const { return static_cast<QTextEdit*>(widget()); }
    QString All() const { return Edit()->toPlainText(); }
    // The text's length itself is allowed, as for a caret after the last character.
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The unit of the given kind around an offset: a paragraph with its line
    // break for a line, else what the text's boundaries say.
    void Unit(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        const QString all = All();
        const int count = static_cast<int>(all.size());
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = count;
            return;
        }
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            // block.length() counts the block's separator, so a line includes its line break. The
            // last block has no break in the plain text, hence the min. With "ab\ncd" the first
            // line is 0..3 and the second 3..min(6,5) = 3..5.
            const QTextBlock block = Edit()->document()->findBlock(offset);
            *start = block.position();
            *end = std::min(block.position() + block.length(), count);
            return;
        }
        // At the end of the text the unit is empty: offset count gives count..count.
        if (type == QAccessible::CharBoundary) {
            *start = offset;
            *end = std::min(offset + 1, count);
            return;
        }
        const auto kind = type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                                : QTextBoundaryFinder::Word;
        QTextBoundaryFinder finder(kind, all);
        finder.setPosition(offset);
        // An offset already on a boundary starts the unit there; otherwise the previous boundary
        // does. A -1 from the finder, meaning no boundary, becomes 0 for the start and the text's
        // length for the end.
        const int before =
            finder.isAtBoundary() ? offset : static_cast<int>(finder.toPreviousBoundary());
        finder.setPosition(offset);
        const int after = static_cast<int>(finder.toNextBoundary());
        *start = std::max(before, 0);
        *end = after < 0 ? count : after;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt passes the class name from each object's meta-object; returning nullptr leaves every
    // other object to the other factories and Qt's defaults.
    if (className == QLatin1String("ParagraphText"))
        return new ParagraphInterface(static_cast<ParagraphText*>(object));
    return nullptr;
}

} // namespace

ParagraphText::ParagraphText(QWidget* parent) : QTextBrowser(parent) {
    // The static's initialiser runs only at the first construction, so the factory is installed
    // once per process however many texts are made.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void ParagraphText::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Up;
    // Only Up and Down are taken, and only with no modifier other than Shift or the keypad flag;
    // Ctrl, Alt and the rest go to QTextBrowser.
    if ((up || event->key() == Qt::Key_Down) &&
        (event->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == 0) {
        QTextCursor cursor = textCursor();
        // Shift extends the selection from its anchor, as the arrows with Shift do elsewhere.
        const auto mode = event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                                 : QTextCursor::MoveAnchor;
        // Up from inside a paragraph goes first to that paragraph's start, and only from the start
        // to the previous one. Down always goes to the next paragraph's start. At the first or
        // last block movePosition fails and the caret stays.
        if (up && cursor.positionInBlock() > 0)
            cursor.movePosition(QTextCursor::StartOfBlock, mode);
        else
            cursor.movePosition(up ? QTextCursor::PreviousBlock : QTextCursor::NextBlock, mode);
        setTextCursor(cursor);
        // Scrolls so the paragraph reached is on screen.
        ensureCursorVisible();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
