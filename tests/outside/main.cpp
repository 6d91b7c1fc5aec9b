#include "game/umain.h"
#include "history/historydatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

// Links the whole game (the forms' factory is taken by address), says a value
// of its rules and keeps a game in a history of its own, through the database
// module the game loads on first use, so the test sees that the program ran.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    void (*const createForms)() = &CreateForms;
    std::printf("points %s\n", FormatPointValues(PointValues{}, ',').c_str());
    QTemporaryDir folder;
    HistoryDatabase history(folder.filePath(QStringLiteral("Spiele.sqlite")));
    const bool kept = history.Open() == HistoryDatabase::Status::Ready &&
                      history.Add(StoredGame{}, GameRecord{}) > 0 && history.Games().size() == 1;
    std::printf("history %s\n", kept ? "kept" : qPrintable(history.Error()));
    return createForms ? 0 : 1;
}
