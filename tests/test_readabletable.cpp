// A table as a screen reader enters it: from its first row, read at once, and
// left by Tab for the next control.
#include "platform/readabletable.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One accessibility update as the handler below recorded it.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
};
// Kept at file level because installUpdateHandler takes a plain function pointer, which cannot
// capture a local vector.
std::vector<Heard> heard;

TEST(ReadableTableTest, EnteringReadsTheFirstRowAndTabLeaves) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Vorher"), &window);
    auto* table = new QTableWidget(3, 2, &window);
    auto* after = new QPushButton(QStringLiteral("OK"), &window);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(row * 2 + column)));
    layout->addWidget(before);
    layout->addWidget(table);
    layout->addWidget(after);
    ReadFromFirstRow(table);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::TabFocusReason);

    heard.clear();
    // The previous handler is kept and put back afterwards, and QAccessible is switched on only
    // around the Tab, so the recording holds just the updates from entering the table.
    const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        heard.push_back({event->type(), event->object(), event->child()});
    });
    QAccessible::setActive(true);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), table);
    // Gives the table time to post any focus updates that follow entering it, before recording
    // stops.
    QTest::qWait(20);
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(previous);

    EXPECT_EQ(table->currentIndex().row(), 0) << "the first row is current";
    std::vector<int> focusChildren; // -1: the table itself
    for (const Heard& h : heard)
        if (h.type == QAccessible::Focus && h.object == table) focusChildren.push_back(h.child);
    ASSERT_FALSE(focusChildren.empty());
    EXPECT_GE(focusChildren.back(), 0) << "the last focus a reader hears is a cell, not the table";

    // Tab leaves the table for the next control, whatever the cell.
    QTest::keyClick(table, Qt::Key_Right);
    // After moving one cell to the right, Tab must still leave the table rather than step to the
    // next cell.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
