/*
 * Gives the line edits marked by MakeLineReadable an accessible description of their own. The
 * toolkit asks Factory for each object; Factory returns a LineInterface for a marked field and
 * null for anything else, which keeps the toolkit's own description. LineInterface answers
 * attribute queries with one run over the whole text and withholds a password's characters. Every
 * edit that comes from a reader passes through the field's validator.
 */
#include "readableline.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

constexpr char ReadableProperty[] = "quintraReadableLine";

class LineInterface : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit LineInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // This class mixes in the two text interfaces itself, so the base widget's cast cannot
        // hand them out.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        QString value;
        // Example: a four-character password is told as "****". With NoEcho the value stays empty
        // and falls back to the widget's own text.
        if (t == QAccessible::Value) {
            if (Shown())
                value = Field()->text();
            else if (Field()->echoMode() != QLineEdit::NoEcho)
                value = QString(Field()->text().size(), QLatin1Char('*'));
        }
        if (value.isEmpty()) value = QAccessibleWidget::text(t);
        // The placeholder serves as the description only when the widget gives none of its own.
        if (value.isEmpty() && t == QAccessible::Description) value = Field()->placeholderText();
        return value;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        SetChecked(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field()->isReadOnly();
        state.readOnly = Field()->isReadOnly();
        // Every echo mode other than Normal counts as a password, including NoEcho and
        // PasswordEchoOnEdit.
        state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface

    // The text has no attributes of its own: one run from its start to its end.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // Example: for "Unbekannt", any offset from 0 to 9 gets the run 0 to 9. An offset outside
        // that range gets an empty run at itself.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = offset;
        } else {
            *startOffset = 0;
            *endOffset = count;
        }
        return QString();
    }

    int characterCount() const override { return static_cast<int>(Field()->text().size()); }

    QString text(int startOffset, int endOffset) const override {
        // A password's characters are withheld here too, and mid clips the range to the text.
        if (startOffset > endOffset || !Shown()) return QString();
        return Field()->text().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        // A field that hides its characters answers with no text and the range -1 to -1.
        if (!Shown()) return None(startOffset, endOffset);
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        if (!Shown()) return None(startOffset, endOffset);
        return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        if (!Shown()) return None(startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
    }

    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }

    // The field holds at most one selection, so only index 0 means anything.
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Field()->hasSelectedText()) return;
        *startOffset = Field()->selectionStart();
        *endOffset = Field()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override {
        // Adding a selection replaces the field's current one, since it can hold no more.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        // The toolkit takes a start and a length: offsets 2 to 5 select three characters.
        if (index == 0) Field()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where a character stands on the screen, for a reader that follows the
    // caret with a magnifier: measured from the start of the text box, as the
    // text stands while it fits the box unscrolled.
    QRect characterRect(int offset) const override {
        // Past the end of the text, or in a password, text() gives nothing, and the rect comes
        // back empty.
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) return QRect();
        QLineEdit* field = Field();
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth =
            field->hasFrame()
                ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                : 0;
        // The text starts in the contents rect the style reports, less the field's own text
        // margins.
        const QRect contents = field->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                                   .marginsRemoved(field->textMargins());
        const QFontMetrics metrics(field->font());
        // The toolkit leaves two pixels between the box and the text.
        constexpr int Margin = 2;
        const int x = contents.x() + Margin + metrics.horizontalAdvance(field->text().left(offset));
        // Centres the line vertically, rounding up: a 20-pixel box with 15-pixel lines puts the
        // top 3 pixels down.
        const int y = contents.y() + (contents.height() - metrics.height() + 1) / 2;
        return QRect(field->mapToGlobal(QPoint(x, y)),
                     QSize(metrics.horizontalAdvance(character), metrics.height()));
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Field()->mapFromGlobal(point);
        // A point outside the field gives -1, which the interface reads as no character.
        if (!Field()->rect().contains(local)) return -1;
        return Field()->cursorPositionAt(local);
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        // Moving the caret to the end first and then to the start leaves the start in view, with
        // as much of the range as fits.
        Field()->setCursorPosition(endIndex);
        Field()->setCursorPosition(startIndex);
    }

    // QAccessibleEditableTextInterface

    void deleteText(int startOffset, int endOffset) override {
        // Each edit builds the whole new text and sets it through SetChecked. A read-only field,
        // or a text the validator does not fully accept, leaves the field as it was.
        SetChecked(Field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        SetChecked(Field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        SetChecked(Field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
    // A password's characters are not told.
    bool Shown() const { return Field()->echoMode() == QLineEdit::Normal; }

    static QString None(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return QString();
    }

    // A change from the reader passes the field's own check, as typing does.
    void SetChecked(QString text) {
        if (Field()->isReadOnly()) return;
        if (const QValidator* validator = Field()->validator()) {
            // validate may change the text it is given, and the changed text is what gets set.
            int position = 0;
            if (validator->validate(text, position) != QValidator::Acceptable) return;
        }
        Field()->setText(text);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    // Returning null lets the toolkit fall back to its own factories for this object.
    if (!field || !field->property(ReadableProperty).toBool()) return nullptr;
    return new LineInterface(field);
}

} // namespace

void MakeLineReadable(QLineEdit* field) {
    // The static's initialiser runs only once, so the factory is installed once per process, on
    // the first field marked.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    // The mark has to be set before the old description is dropped, so that the toolkit's next
    // query reaches Factory and finds it.
    field->setProperty(ReadableProperty, true);
    // The toolkit keeps the first description it made of a control: drop it,
    // so the next question gets this one.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(field))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}
