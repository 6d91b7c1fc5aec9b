// A table as a screen reader enters it: from its first row, read at once, and
// left by Tab for the next control.
#include "platform/readabletable.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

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

    // The toolkit tells a reader of the current cell as it becomes current
    // while the table has the focus: that must come after the table's own
    // focus, or the reader hears the table's size alone.
    std::vector<std::pair<int, bool>> madeCurrent; // row, with the focus
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentChanged,
                     [&](const QModelIndex& current) {
                         madeCurrent.emplace_back(current.row(), table->hasFocus());
                     });
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), table);
    const std::size_t atFocus = madeCurrent.size();
    QTest::qWait(20);
    EXPECT_EQ(table->currentIndex().row(), 0) << "the first row is current";
    ASSERT_GT(madeCurrent.size(), atFocus) << "made current after the table's own focus";
    EXPECT_EQ(madeCurrent.back(), std::make_pair(0, true));

    // Tab leaves the table for the next control, whatever the cell.
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
