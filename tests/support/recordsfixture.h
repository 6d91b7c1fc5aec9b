#pragma once

#include "mainwindowfixture.h"
#include "modalanswers.h"
#include "records/uSetup.h"
#include "records/uhigh.h"

#include <QDir>
#include <QFileInfo>

// The main window on an empty store of its own, which is removed again after the test.
class RecordsTest : public MainWindowTest {
protected:
    void SetUp() override {
        StoreFolder().removeRecursively();
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        StoreFolder().removeRecursively();
    }

    static QDir StoreFolder() { return QFileInfo(StoreFileName()).absoluteDir(); }

    QAction* Action(const char* name) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // The line of a place as the high-score window shows it, and whether it is red.
    static QString Line(int place) {
        return Find<QLabel>(FHigh, QStringLiteral("Nr%1").arg(place))->text();
    }
    static bool IsRed(int place) {
        return Find<QLabel>(FHigh, QStringLiteral("Nr%1").arg(place))
                   ->palette()
                   .color(QPalette::Window) == QColor(255, 0, 0);
    }
    // Places whose line is red while the window shows.
    static std::vector<int> RedLines() {
        std::vector<int> red;
        for (int place = 1; place <= 10; ++place)
            if (IsRed(place)) red.push_back(place);
        return red;
    }
};
