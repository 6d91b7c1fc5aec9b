#include "records/storefile.h"
#include "records/storejudge.h"
#include "records/storemerge.h"
#include "records/unituser.h"

#include "modalanswers.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The store file between this copy of the game and whatever else writes it:
// another copy on the same store, a hand that edits it while the game runs.

namespace {

QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& name, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// The default list with an entry put in at its place, the lower ones moved down.
THighScores With(THighScores scores, const THighScoreEntry& entry) {
    std::size_t at = 0;
    while (at < scores.size() && scores[at].Score >= entry.Score)
        ++at;
    if (at == scores.size()) return scores;
    for (std::size_t i = scores.size() - 1; i > at; --i)
        scores[i] = scores[i - 1];
    scores[at] = entry;
    return scores;
}

TStoredRecords Defaults() {
    TStoredRecords records;
    TGameSettings& s = records.settings;
    s.DiceSound = s.SpeechSound = s.OtherSound = s.SoundOn = true;
    s.ShowTrayIcon = s.ShowSammy = s.ShowListAfterLoss = s.ShowTips = true;
    s.Points = PointValues{};
    for (int n = 1; n <= HighScoreCount; ++n)
        records.scores[static_cast<std::size_t>(n - 1)] = {"Unbekannt", 110 - 10 * n, "01.01.2002"};
    return records;
}

const THighScoreEntry Anna{"Anna", 95, "17.12.2026"};
const THighScoreEntry Bert{"Bert", 150, "17.12.2026"};
const THighScoreEntry Cora{"Cora", 95, "18.12.2026"};

TEST(MergedRecordsTest, KeepsWhatEachSideChangedAndTheBestTenOfBoth) {
    const TStoredRecords base = Defaults();
    TStoredRecords ours = base;
    ours.scores = With(base.scores, Anna);
    ours.settings.ShowSammy = false;
    ours.settings.DiceSound = false;
    TStoredRecords disk = base;
    disk.scores = With(With(base.scores, Bert), Cora);
    disk.settings.ShowTips = false;
    disk.settings.DiceSound = true; // unchanged there
    disk.settings.SoundOn = false;

    const TStoredRecords merged = MergedRecords(base, ours, disk);
    EXPECT_FALSE(merged.settings.ShowSammy) << "changed here";
    EXPECT_FALSE(merged.settings.DiceSound) << "changed here";
    EXPECT_FALSE(merged.settings.ShowTips) << "changed there";
    EXPECT_FALSE(merged.settings.SoundOn) << "changed there";
    EXPECT_TRUE(merged.settings.ShowTrayIcon);
    const THighScores expected = With(With(With(base.scores, Bert), Anna), Cora);
    EXPECT_EQ(merged.scores, expected) << "Anna before Cora: this copy's entry stays ahead";
    EXPECT_EQ(merged.scores[0], Bert);
    EXPECT_EQ(merged.scores[2], Anna);
    EXPECT_EQ(merged.scores[3], Cora);

    // Both changed the same setting: this copy's change is the later word.
    disk.settings.ShowSammy = true;
    ours.settings.ShowTips = true;
    disk.settings.Points.quintra = 75;
    EXPECT_FALSE(MergedRecords(base, ours, disk).settings.ShowSammy);
    EXPECT_FALSE(MergedRecords(base, ours, disk).settings.ShowTips);
}

TEST(MergedRecordsTest, AnEntryOnBothSidesIsKeptOnceAndNewPointsBringTheirOwnList) {
    // This copy saved Anna; the other copy read that and entered a game of the
    // same name, score and day: two entries, and the one both knew is kept once.
    const TStoredRecords base = [] {
        TStoredRecords saved = Defaults();
        saved.scores = With(saved.scores, Anna);
        return saved;
    }();
    TStoredRecords ours = base;
    TStoredRecords disk = base;
    disk.scores = With(disk.scores, Anna);
    EXPECT_EQ(MergedRecords(base, ours, disk).scores, disk.scores);
    ours.scores = With(ours.scores, Cora);
    EXPECT_EQ(MergedRecords(base, ours, disk).scores, With(ours.scores, Anna));

    // The other copy changed the points and so emptied its list.
    TStoredRecords reset = base;
    reset.settings.Points.quintra = 100;
    for (auto& entry : reset.scores)
        entry = {"Unbekannt", 0, "01.01.00"};
    reset.scores = With(reset.scores, Cora);
    const TStoredRecords taken = MergedRecords(base, ours, reset);
    EXPECT_EQ(taken.settings.Points.quintra, 100);
    EXPECT_EQ(taken.scores, reset.scores) << "entries of the old points do not mix in";
    // This copy changed them: its list stands.
    const TStoredRecords kept = MergedRecords(base, reset, ours);
    EXPECT_EQ(kept.scores, reset.scores);
    EXPECT_EQ(kept.settings.Points.quintra, 100);
}

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override { Folder().removeRecursively(); }
    void TearDown() override { Folder().removeRecursively(); }

    static QDir Folder() { return QFileInfo(StoreFileName()).absoluteDir(); }
    static QStringList Beside() {
        QStringList names = Folder().entryList(QDir::Files | QDir::NoDotAndDotDot);
        names.removeAll(QFileInfo(StoreFileName()).fileName());
        return names;
    }
    // The store as a copy of the game saves it with the given changes made to
    // the records it read from `start`.
    static QByteArray SavedBy(const QByteArray& start, const std::function<void()>& change) {
        Folder().removeRecursively();
        if (!start.isEmpty()) WriteFile(StoreFileName(), start);
        LoadSettings();
        change();
        SaveSettings();
        const QByteArray saved = ReadFile(StoreFileName());
        Folder().removeRecursively();
        return saved;
    }
};

// Two copies on one store that the lock could not keep apart: each save merges
// with what the other wrote, and the player is told once.
TEST_F(StoreFileTest, TwoCopiesOnOneStoreKeepEachOthersEntries) {
    const QByteArray start = SavedBy({}, [] {});
    const QByteArray byB = SavedBy(start, [] {
        HighScores = With(HighScores, Bert);
        GameSettings.ShowTips = false;
    });

    // Copy A started from the same store, and plays while B saves.
    WriteFile(StoreFileName(), start);
    LoadSettings();
    HighScores = With(HighScores, Anna);
    GameSettings.ShowSammy = false;
    WriteFile(StoreFileName(), byB);
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        SaveSettings();
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].text.contains("zweites Mal"))
            << answers.Shown()[0].text.toStdString();
    }
    const THighScores both = With(With(Defaults().scores, Bert), Anna);
    EXPECT_EQ(HighScores, both) << "the running copy shows the merged list";
    QSettings stored(StoreFileName(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Name_1").toString(), "Bert");
    EXPECT_EQ(stored.value("Name_3").toString(), "Anna");
    EXPECT_EQ(stored.value("Tipps").toString(), "0") << "B's setting kept";
    EXPECT_EQ(stored.value("Sammy").toString(), "0") << "A's setting written";
}

TEST_F(StoreFileTest, ASecondMergeInOneRunIsNotToldAgain) {
    const QByteArray start = SavedBy({}, [] {});
    const QByteArray byB = SavedBy(start, [] { HighScores = With(HighScores, Bert); });
    const QByteArray byC = SavedBy(start, [] { HighScores = With(HighScores, Cora); });
    WriteFile(StoreFileName(), start);
    LoadSettings();
    HighScores = With(HighScores, Anna);
    WriteFile(StoreFileName(), byB);
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        SaveSettings();
    }
    WriteFile(StoreFileName(), byC); // without Anna and Bert: the other copy's own view
    SaveSettings();                  // no message: an unexpected one fails the test
    EXPECT_EQ(HighScores, With(With(With(Defaults().scores, Bert), Anna), Cora));
}

// A store edited while the game runs into something the judge refuses: the
// edit is kept aside, the player is told at the close, and the lines the game
// read at its start (the password, another section) are carried over.
TEST_F(StoreFileTest, AStoreSpoiltWhileTheGameRunsIsToldAndWhatWasReadIsCarriedOver) {
    const QByteArray start =
        SavedBy({}, [] {}) + "Schummelpasswort=eins,zwei\n[Fenster]\nPos/X=5\n";
    const QList<QByteArray> edits = {
        QByteArray(start).replace("Name_3=Unbekannt", "Name_3=\"Unbekannt"),
        QByteArray(start).replace("[Fenster]", "[Fenster"),
        QByteArray(start).replace("Name_3=Unbekannt\n", "Name_3=Unbekannt\r"),
        QByteArray(start).replace("Score_2=90", "Score_2=@Variant(90)"),
        QByteArray(start).left(start.size() / 2),
    };
    for (const QByteArray& edit : edits) {
        SCOPED_TRACE(edit.toStdString());
        Folder().removeRecursively();
        WriteFile(StoreFileName(), start);
        LoadSettings();
        HighScores[0].Name = "Behalten";
        WriteFile(StoreFileName(), edit);
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        SaveSettings();
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].text.contains("Quintra.conf.beschaedigt"))
            << answers.Shown()[0].text.toStdString();
        const QByteArray saved = ReadFile(StoreFileName());
        EXPECT_FALSE(StoreFileDamage(saved)) << saved.toStdString();
        EXPECT_TRUE(saved.contains("\nName_1=Behalten\n"));
        EXPECT_TRUE(saved.contains("\nSchummelpasswort=eins,zwei\n")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("\n[Fenster]\nPos/X=5\n")) << saved.toStdString();
        EXPECT_EQ(StoredCheatPassword(), "eins,zwei");
        ASSERT_EQ(Beside(), QStringList{"Quintra.conf.beschaedigt"});
        EXPECT_EQ(ReadFile(Folder().filePath(Beside()[0])), edit);
    }
}

// sudo without -H: root with the player's HOME, and no store there yet. Nothing
// is made in that home (a file of root's there would lock the player out of
// their own store), and the player is told so at the start.
TEST_F(StoreFileTest, RootInAnotherUsersHomeMakesNothingThereAndSaysSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, with another user's home";
    QTemporaryDir base;
    const QString home = base.filePath("spieler");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 4321, 4321), 0);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_CONFIG_HOME");
    const QString store = StoreFileName();
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        TSingleInstance instance(store);
        EXPECT_EQ(instance.Start(200), TSingleInstance::TStart::First);
        LoadSettings();
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].text.contains("root"))
            << answers.Shown()[0].text.toStdString();
        HighScores[0].Name = "Root";
        SaveChangedRecords(TChange::NewEntry);
        SaveSettings();
    }
    const QStringList made =
        QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_TRUE(store.startsWith(home)) << store.toStdString();
    EXPECT_TRUE(made.isEmpty()) << made.join(u' ').toStdString();
}

// A store shared with a group keeps its group and mode through a save.
TEST_F(StoreFileTest, ASaveKeepsTheGroupOfTheStoreItReplaces) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the store to another group";
    LoadSettings();
    SaveSettings();
    const QByteArray path = QFile::encodeName(StoreFileName());
    ASSERT_EQ(::chown(path.constData(), static_cast<uid_t>(-1), 4321), 0);
    ASSERT_EQ(::chmod(path.constData(), 0660), 0);
    HighScores[0].Name = "Gruppe";
    SaveSettings();
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_gid, 4321u);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    EXPECT_TRUE(ReadFile(StoreFileName()).contains("Name_1=Gruppe\n"));
}

// A store on a read-only file system keeps its write permission bits, yet no
// save can replace it: the start must see that, not only the mode.
TEST_F(StoreFileTest, AStoreOnAReadOnlyFileSystemIsSeenAsOneThatCannotBeReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to mount a file system";
    ASSERT_TRUE(Folder().mkpath("."));
    const QByteArray folder = QFile::encodeName(Folder().absolutePath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=16k") != 0)
            ::_exit(77);
        const int fd = ::open((folder + "/Quintra.conf").constData(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0 || ::close(fd) != 0) ::_exit(77);
        const bool before = storefile::CanBeReplaced(StoreFileName());
        if (::mount("tmpfs", folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(77);
        const bool after = storefile::CanBeReplaced(StoreFileName());
        ::_exit(before && !after && !storefile::IsReadOnly(StoreFileName()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace to be had here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
