// The game starts without the database libraries: the history's SQL part is
// loaded when the first move of a game is kept, and works from there. A program of its
// own, since a test program that links Qt SQL maps it from the start.
#include "recordsfixture.h"

#include "history/history.h"
#include "history/historydatabase.h"

#include <QFile>

namespace {

// Whether a library whose file name contains `name` is mapped into this process.
bool Mapped(const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read /proc/self/maps";
        return false;
    }
    const QByteArray text = maps.readAll();
    for (const QByteArray& line : text.split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.section(u'/', -1).contains(name)) return true;
    }
    return false;
}

class HistoryLoadingTest : public RecordsTest {};

TEST_F(HistoryLoadingTest, TheGameStartsWithoutQtSqlAndLoadsItWhenTheFirstMoveIsKept) {
    ASSERT_TRUE(Mapped("libQt6Widgets")); // the list read is the real one
    EXPECT_FALSE(Mapped("libQt6Sql"));
    EXPECT_FALSE(Mapped("quintra_historysql"));
    auto* history = window->findChild<History*>("History");
    ASSERT_NE(history, nullptr);
    history->Flush();
    EXPECT_FALSE(Mapped("libQt6Sql")) << "loaded at the start";

    Roll({6, 6, 6, 6, 6});
    history->Flush();
    EXPECT_TRUE(Mapped("libQt6Sql")) << "the first move is kept as it is made";
    EXPECT_TRUE(Mapped("quintra_historysql"));
    Enter("Chance");
    Click(Control("b_neues_spiel")); // the game given up is kept
    history->Flush();

    HistoryDatabase db(history->FileName());
    ASSERT_EQ(db.Open(true), HistoryDatabase::Status::Ready) << db.Error().toStdString();
    const auto games = db.Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].total, 30);
    EXPECT_FALSE(games[0].finished);
}

} // namespace
