#pragma once

#include <QTextBrowser>

// A text read by paragraphs: a screen reader hears a whole paragraph as its
// line, not the pieces the window's width wraps it into, and the arrows up and
// down go from paragraph to paragraph.
class ParagraphText : public QTextBrowser {
    Q_OBJECT

public:
    explicit ParagraphText(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
