/*
 * Drives the settings store's load, save, reset and damage-check functions against a real file
 * named by StoreFileName, and checks the globals GameSettings and HighScores that they fill. The
 * StoreTest fixture empties the store's folder before and after each test. ModalAnswers is given
 * one Ok answer before each call that may show a message, so a test can count and read what the
 * player is told. Parameterised suites push stored lines, damaged files and names that are not
 * plain files through a load followed by a save. They check that unreadable stores are set aside
 * byte for byte and that the run uses the defaults. Some tests fork into their own namespaces or
 * need root, and skip otherwise; QUINTRA_STORE_PROBE widens two tests into exhaustive probes.
 */
#include "records/storejudge.h"
#include "records/unituser.h"

#include "modalanswers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// equal; tests that must tell them apart check QFileInfo::exists instead.
QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& name, const QByteArray& contents) {
    // Creates the parent folders first, so a test can write the store before anything has made its
    // folder.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    // A fatal assertion in a void helper returns only from this helper; the calling test goes on
    // with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// The store in the test's own settings folder, emptied before and after each test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both guards ensure the store lies under XDG_CONFIG_HOME, so the removeRecursively below
        // can never wipe a real player's settings folder.
        ASSERT_FALSE(StoreFileName().isEmpty());
        ASSERT_TRUE(StoreFileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        Folder().removeRecursively();
    }
    // Emptying the folder after each test keeps a store or a set-aside copy from leaking into the
    // next test.
    void TearDown() override { Folder().removeRecursively(); }

    // The store's parent folder; every file in it is the store's own, which is why the fixture can
    // delete it whole and Beside can count leftovers.
    static QDir Folder() { return QFileInfo(StoreFileName()).absoluteDir(); }
    // Files beside the store other than the store itself.
    static QStringList Beside() {
        // Folders count too, so a folder set aside or left behind by a save shows up as well.
        QStringList names = Folder().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        names.removeAll(QFileInfo(StoreFileName()).fileName());
        return names;
    }
};

TEST_F(StoreTest, AnEmptyStoreGivesTheDefaults) {
    LoadSettings();
    const TGameSettings& s = GameSettings;
    // Every one of these eight switches defaults to on.
    for (bool on : {s.ShowTrayIcon, s.ShowSammy, s.ShowTips, s.ShowListAfterLoss, s.DiceSound,
                    s.SpeechSound, s.OtherSound, s.SoundOn})
        EXPECT_TRUE(on);
    EXPECT_EQ(s.Points.quintra, 75);
    EXPECT_EQ(s.Points.bonus, 25);
    EXPECT_EQ(s.Points.smallStraight, 35);
    EXPECT_EQ(s.Points.largeStraight, 45);
    EXPECT_EQ(s.Points.fullHouse, 30);
    // The default list runs down in tens: place n has score 110 - 10n, so place 1 has 100 and
    // place 10 has 10, all with the same name and date.
    for (int n = 1; n <= 10; ++n) {
        const THighScoreEntry& entry = HighScores[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(entry, (THighScoreEntry{"Unbekannt", 110 - 10 * n, "01.01.2002"})) << n;
    }
    // A load of a missing store must create no file; only a save writes one.
    EXPECT_FALSE(QFileInfo::exists(StoreFileName())) << "loading writes nothing";
    // The load leaves the store's folder in place even though it writes no file.
    EXPECT_TRUE(Folder().exists()) << "the key is left behind";
}

// One stored line, an accessor that turns the loaded field into text after LoadSettings, and the
// text it must give.
struct StoredCase {
    const char* stored; // the file's lines
    std::function<QString()> read;
    const char* expected;
};

// googletest prints a parameter through PrintTo when a case fails; a std::function cannot be
// printed, so the stored line stands for the whole case.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.stored;
}

// Turns bools and ints into the same text form, so one expected-text field serves every kind of
// value; a bool gives "1" or "0".
QString Num(std::int32_t value) {
    return QString::number(value);
}

class StoredTextTest : public StoreTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredTextTest, LoadsAsTheStoreRulesSay) {
    const StoredCase& c = GetParam();
    // Wraps the single line under [General] and ends it with a newline; without the final newline
    // the judge treats the file as cut off, as the "Name_1=Mei" check further down shows.
    WriteFile(StoreFileName(), QByteArray("[General]\n") + c.stored + '\n');
    LoadSettings();
    EXPECT_EQ(c.read(), QString::fromUtf8(c.expected)) << "stored: " << c.stored;
    // An empty folder beside the store shows the load did not judge the file damaged and set it
    // aside.
    EXPECT_TRUE(Beside().isEmpty()) << "a readable store is not set aside";
}

// Each accessor reads the global only when called, after LoadSettings has filled it.
const auto tips = [] { return Num(GameSettings.ShowTips); };
const auto sound = [] { return Num(GameSettings.SoundOn); };
const auto quintra = [] { return Num(GameSettings.Points.quintra); };
// Index 2 is the third place, whose default score is 80; the cases that fall back expect that
// value.
const auto score3 = [] { return Num(HighScores[2].Score); };
const auto name1 = [] { return HighScores[0].Name; };
const auto date1 = [] { return HighScores[0].Date; };

// Unparsable or list-like scores fall back to 80; Tipps keeps 0 and the default 1 but turns 2, -1
// and empty into 1; Quintra takes the whole int32 range, and 2147483648, one past it, falls back
// to 75; names are cut to 20 characters, so the 25 letters keep A to T; dates are cut to 10,
// dropping "xy"; commas, quotes and UTF-8 in names survive.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredTextTest,
    ::testing::Values(
        StoredCase{"Score_3=abc", score3, "80"}, StoredCase{"Score_3=-7", score3, "-7"},
        StoredCase{"Score_3=1, 2", score3, "80"}, StoredCase{"Tipps=2", tips, "1"},
        StoredCase{"Tipps=-1", tips, "1"}, StoredCase{"Tipps=", tips, "1"},
        StoredCase{"Tipps=0", tips, "0"}, StoredCase{"Tipps=true", tips, "1"},
        StoredCase{"Tipps=\"0\"", tips, "0"}, StoredCase{"Ton%20an=0", sound, "0"},
        StoredCase{"Quintra=600", quintra, "600"}, StoredCase{"Quintra=-5", quintra, "-5"},
        StoredCase{"Quintra=2147483647", quintra, "2147483647"},
        StoredCase{"Quintra=-2147483648", quintra, "-2147483648"},
        StoredCase{"Quintra=2147483648", quintra, "75"},
        StoredCase{"Name_1=ABCDEFGHIJKLMNOPQRSTUVWXY", name1, "ABCDEFGHIJKLMNOPQRST"},
        StoredCase{"Name_1=", name1, ""}, StoredCase{"Name_1=Meier, Hans", name1, "Meier, Hans"},
        StoredCase{"Name_1=\"Meier, Hans\"", name1, "Meier, Hans"},
        StoredCase{"Name_1=Meier,Hans", name1, "Meier,Hans"},
        StoredCase{"Name_1=J\xc3\xbcrgen", name1, "J\xc3\xbcrgen"},
        StoredCase{"Date_1=31.12.2002xy", date1, "31.12.2002"},
        StoredCase{"Date_1=01.01.00", date1, "01.01.00"}));

// Score_1=5 stays in first place below Score_2=500: the load keeps stored order and does not sort.
TEST_F(StoreTest, EntriesLoadInStoredOrderWithoutSorting) {
    WriteFile(StoreFileName(), "[General]\nScore_1=5\nScore_2=500\nName_2=Zweite\n");
    LoadSettings();
    EXPECT_EQ(HighScores[0].Score, 5);
    // Fields an entry does not store keep their defaults, here the date of place 2.
    EXPECT_EQ(HighScores[1], (THighScoreEntry{"Zweite", 500, "01.01.2002"}));
    EXPECT_EQ(HighScores[2].Score, 80);
}

TEST_F(StoreTest, SavesEveryValueAsTextAndReadsItBack) {
    LoadSettings();
    GameSettings.SoundOn = false;
    GameSettings.ShowTips = false;
    GameSettings.Points.bonus = -5;
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    GameSettings.Points.quintra = -2147483647 - 1;
    HighScores[0] = {"Meier, Hans", 341, "17.12.26"};
    // An entry with empty texts checks that empty values are still written as key lines.
    HighScores[9] = {"", 0, ""};
    const TGameSettings savedSettings = GameSettings;
    const THighScores savedList = HighScores;
    SaveSettings();

    const QByteArray file = ReadFile(StoreFileName());
    // Switches are stored as 0 or 1, and the key "Ton an" appears with its space coded as %20.
    for (const char* line :
         {"TaskIcon=1\n", "Tipps=0\n", "Ton%20an=0\n", "Bonus=-5\n", "Quintra=-2147483648\n",
          "Score_1=341\n", "Date_1=17.12.26\n", "Name_10=\n", "Date_10=\n", "Fullhouse=30\n"})
        EXPECT_TRUE(file.contains(line)) << line << " missing from\n" << file.toStdString();
    // "true"/"false" and the @Variant/@ByteArray wrappers are QSettings' forms for bools and
    // non-text values; their absence shows every value was stored as plain text.
    for (const char* foreign : {"true", "false", "@Variant", "@ByteArray"})
        EXPECT_FALSE(file.contains(foreign)) << foreign;
    // Opened by organisation and application name; the test expects this to find the 43 keys the
    // save wrote.
    QSettings store(QStringLiteral("Helvox"), QStringLiteral("Quintra"));
    // 43 matches the ten entries of three values each plus the eight switches and five point
    // values checked by the defaults test.
    EXPECT_EQ(store.allKeys().size(), 43);
    for (const QString& key : store.allKeys())
        EXPECT_EQ(store.value(key).typeId(), QMetaType::QString) << key.toStdString();

    SaveSettings();
    // Identical bytes on a second save show the output depends only on the values and not on the
    // file it replaces.
    EXPECT_EQ(ReadFile(StoreFileName()), file) << "a second save writes the same file";

    // Clearing both globals makes the load prove that it restores each checked value from the
    // file.
    GameSettings = {};
    HighScores = {};
    LoadSettings();
    EXPECT_EQ(HighScores, savedList);
    EXPECT_EQ(GameSettings.SoundOn, savedSettings.SoundOn);
    EXPECT_EQ(GameSettings.ShowTips, savedSettings.ShowTips);
    EXPECT_EQ(GameSettings.Points.bonus, -5);
    EXPECT_EQ(GameSettings.Points.quintra, savedSettings.Points.quintra);
}

TEST_F(StoreTest, ResetEmptiesTheListInMemoryOnly) {
    LoadSettings();
    SaveSettings();
    const QByteArray before = ReadFile(StoreFileName());
    {
        // One Ok answer is queued for the single message the reset shows; the block limits the
        // answers to the reset call.
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        ResetHighScores();
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_EQ(answers.Shown()[0].text, QString::fromUtf8("Highscore wurde gelöscht!"));
    }
    for (const THighScoreEntry& entry : HighScores)
        EXPECT_EQ(entry, (THighScoreEntry{"Unbekannt", 0, "01.01.00"}));
    // The file is unchanged: the reset touches memory only, and a later save would write the
    // emptied list.
    EXPECT_EQ(ReadFile(StoreFileName()), before);
}

// A store that cannot be read is set aside untouched, the player is told which
// file and what happened, and the run starts from the defaults.
struct DamageCase {
    // A label for failure output, a function turning the saved store into the damaged bytes, and a
    // phrase the message must contain.
    const char* what;
    std::function<QByteArray(const QByteArray& saved)> contents;
    const char* told;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

// The saved store with one text in it replaced.
std::function<QByteArray(const QByteArray&)> Replaced(const char* text, const char* by) {
    // The copy is needed because replace works in place and the saved bytes are const; the
    // captured pointers are string literals, which outlive the lambda.
    return [text, by](const QByteArray& saved) { return QByteArray(saved).replace(text, by); };
}

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsKeptAsideAndTheGameStartsFromTheDefaults) {
    const DamageCase& c = GetParam();
    // A real save with a non-default first entry, so falling back to the default 100 can be told
    // apart from keeping 999.
    LoadSettings();
    HighScores[0] = {"Meier", 999, "17.12.26"};
    SaveSettings();
    const QByteArray damaged = c.contents(ReadFile(StoreFileName()));
    WriteFile(StoreFileName(), damaged);

    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        LoadSettings();
        ASSERT_EQ(answers.Shown().size(), 1u) << "told once";
        const QString told = answers.Shown()[0].text;
        // The message must name the store in native separators, so the player can find the file.
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(StoreFileName()))) << c.what;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
    }
    // The run starts from the defaults, not from whatever part of the damaged file could be read.
    EXPECT_EQ(HighScores[0], (THighScoreEntry{"Unbekannt", 100, "01.01.2002"}));
    EXPECT_TRUE(GameSettings.SoundOn);
    // Exactly one file is set aside, and it holds the damaged bytes unchanged.
    ASSERT_EQ(Beside().size(), 1) << c.what;
    const QString aside = Folder().filePath(Beside()[0]);
    EXPECT_EQ(ReadFile(aside), damaged) << "the damaged file is kept as it was";

    SaveSettings();
    EXPECT_EQ(ReadFile(aside), damaged) << "the save leaves the kept file alone";
    // After a damaged load the save writes a fresh, acceptable store and leaves the set-aside copy
    // as it was.
    EXPECT_FALSE(StoreFileDamage(ReadFile(StoreFileName()))) << "a fresh store was written";
    const QByteArray fresh = ReadFile(StoreFileName());
    EXPECT_TRUE(fresh.contains("Name_1=Unbekannt\n"));
    // 44 line ends are the [General] line plus the 43 values; any key taken over from the damaged
    // file would add more.
    EXPECT_EQ(fresh.count('\n'), 44) << "the section line and the 43 values, no garbage keys";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"random bytes",
                   [](const QByteArray&) {
                       // A 32-bit xorshift sequence from a fixed seed, so every run damages the
                       // store with the same 600 bytes.
                       QByteArray bytes;
                       std::uint32_t x = 2463534242u;
                       for (int i = 0; i < 600; ++i) {
                           x ^= x << 13;
                           x ^= x >> 17;
                           x ^= x << 5;
                           bytes.append(static_cast<char>(x & 0xff));
                       }
                       return bytes;
                   },
                   "nicht lesbar"},
        DamageCase{"cut in the middle of a line",
                   [](const QByteArray& saved) { return saved.left(saved.size() / 2 + 3); },
                   "unvollständig"},
        DamageCase{
            "a line that is no setting",
            [](const QByteArray& saved) { return saved + "Schrott ohne Gleichheitszeichen\n"; },
            "Zeile 45"},
        // What the settings class would read other than a person does.
        DamageCase{"a quotation mark left open",
                   [](const QByteArray& saved) {
                       // The section line is followed by a second line opening a quote it never
                       // closes; the rest of the save comes after its own first line.
                       return "[General]\nSchummelpasswort=\"eins, zwei\n" +
                              saved.mid(saved.indexOf('\n') + 1);
                   },
                   "Zeile 2 enthält ein Anführungszeichen"},
        DamageCase{"a quotation mark in a name", Replaced("Name_1=Meier", "Name_1=Mei\"er"),
                   "Anführungszeichen"},
        DamageCase{"a backslash at the end of a line",
                   Replaced("Name_1=Meier\n", "Name_1=Meier\\\n"), "Rückstrich"},
        DamageCase{"a lone carriage return in a value", Replaced("Name_1=Meier", "Name_1=Mei\rer"),
                   "Wagenrücklauf"},
        DamageCase{"a lone carriage return in the section line",
                   Replaced("[General]", "[Gen\real]"),
                   "Zeile 1 enthält einen einzelnen Wagenrücklauf"},
        DamageCase{"a hash line, which the settings class cannot write back",
                   [](const QByteArray& saved) { return saved + "# Notiz\n"; }, "Zeile 45"},
        DamageCase{"far too large for a store",
                   [](const QByteArray& saved) {
                       // 100000 copies of an 11-byte line add about 1.1 MB to the save.
                       return saved + QByteArray("Rauschen=1\n").repeated(100000);
                   },
                   "zu groß"},
        // A value the game reads that the settings class would read otherwise
        // than it stands: never a silent change.
        DamageCase{"an unknown backslash code in a number", Replaced("Quintra=75", "Quintra=\\80"),
                   "„Quintra“ in Zeile"},
        DamageCase{"a backslash in a name", Replaced("Name_1=Meier", "Name_1=J\xc3\xbcr\\gen"),
                   "würde anders gelesen"},
        DamageCase{"a semicolon in a date", Replaced("Date_1=17.12.26", "Date_1=17.12;.26"),
                   "„Date_1“"},
        DamageCase{"a pair of quotation marks inside a name",
                   Replaced("Name_1=Meier", "Name_1=Me\"i\"er"), "würde anders gelesen"},
        DamageCase{"a password that starts a comment",
                   [](const QByteArray& saved) {
                       // Splitting the literal stops the hex escape from also taking the hex digit
                       // "c" that follows it.
                       return saved + "Schummelpasswort=;l\xc3\xbc"
                                      "ckspilz\n";
                   },
                   "„Schummelpasswort“"},
        DamageCase{"a value that is no text", Replaced("Name_1=Meier", "Name_1=@ByteArray(Meier)"),
                   "kein Text"},
        // A save cut off at a line end, or emptied: the game always writes all.
        DamageCase{"cut just before Name_3",
                   [](const QByteArray& saved) { return saved.left(saved.indexOf("Name_3=")); },
                   "unvollständig"},
        DamageCase{"emptied to 0 bytes", [](const QByteArray&) { return QByteArray(); },
                   "unvollständig"},
        DamageCase{"only its section line",
                   [](const QByteArray&) { return QByteArray("[General]\n"); }, "unvollständig"},
        DamageCase{"not UTF-8",
                   [](const QByteArray& saved) {
                       // A lone 0xfc byte is not valid UTF-8, so the added name cannot be decoded.
                       return saved + "Name_1=M\xfc"
                                      "ller\n";
                   },
                   "ungültige Zeichen"}));

// Where the store's name leads to no plain file, the game neither waits on it,
// nor reads it without end, nor puts a file in its place (nor in the place of
// what a link points to).
struct NotAFileCase {
    // A label for failure output, and a function that makes something other than a plain file at
    // the store's name.
    const char* what;
    std::function<void(const QString& store)> make;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) {
    *os << c.what;
}

class NotAFileTest : public StoreTest, public ::testing::WithParamInterface<NotAFileCase> {};

// What the name is: its kind, and where a link leads.
QString Describe(const QString& name) {
    // lstat describes the name itself, so a link shows as a link and is not followed.
    struct stat info {};
    // Only a name with nothing at it at all gives "missing"; a dangling link still has a type and
    // a target.
    if (::lstat(QFile::encodeName(name).constData(), &info) != 0) return "missing";
    // The file-type bits in octal, so two kinds of file never give the same text.
    QString kind = QString::number(info.st_mode & S_IFMT, 8);
    if (S_ISLNK(info.st_mode)) kind += " -> " + QFileInfo(name).symLinkTarget();
    // stat follows a link to its end and adds that file's type and device number; a replaced
    // device or a changed target would change the text.
    if (::stat(QFile::encodeName(name).constData(), &info) == 0)
        kind +=
            " / " + QString::number(info.st_mode & S_IFMT, 8) + " " + QString::number(info.st_rdev);
    return kind;
}

TEST_P(NotAFileTest, IsToldOnceLeftInPlaceAndNeverReplaced) {
    const NotAFileCase& c = GetParam();
    // The folder is made first because each make function creates only the last name.
    ASSERT_TRUE(Folder().mkpath("."));
    c.make(StoreFileName());
    const QString before = Describe(StoreFileName());
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        LoadSettings(); // a pipe would keep this waiting for a writer
        ASSERT_EQ(answers.Shown().size(), 1u) << "told once";
        EXPECT_TRUE(answers.Shown()[0].text.contains(QStringLiteral("keine gewöhnliche Datei")))
            << answers.Shown()[0].text.toStdString();
    }
    // Nothing was read from the non-file, so the first entry is the default.
    EXPECT_EQ(HighScores[0], (THighScoreEntry{"Unbekannt", 100, "01.01.2002"}));
    // A changed value gives the save something to write, so leaving the name alone is a real
    // choice.
    HighScores[0].Name = "Neu";
    SaveSettings(); // no second message, no error: the player knows
    // The name must be exactly what it was before: same kind, same link target, same device.
    EXPECT_EQ(Describe(StoreFileName()), before);
    // Nothing is written beside it, neither a temporary file nor, for the dangling link, a file at
    // its target, which lies in the same folder.
    EXPECT_EQ(Beside(), QStringList()) << "nothing written beside it";
    const QFileInfo device(QStringLiteral("/dev/null"));
    // For the /dev/null link, the device must not have been replaced by a regular file.
    EXPECT_FALSE(device.isFile()) << "the device is still a device";
}

INSTANTIATE_TEST_SUITE_P(
    NotAFile, NotAFileTest,
    ::testing::Values(
        NotAFileCase{"a pipe",
                     [](const QString& store) {
                         // mkfifo makes a named pipe; opening it for reading would block until a
                         // writer appears.
                         ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
                     }},
        NotAFileCase{"a link to /dev/null",
                     [](const QString& store) { ASSERT_TRUE(QFile::link("/dev/null", store)); }},
        NotAFileCase{"a link to /dev/zero, which never ends",
                     [](const QString& store) { ASSERT_TRUE(QFile::link("/dev/zero", store)); }},
        NotAFileCase{
            "a link that leads nowhere",
            [](const QString& store) { ASSERT_TRUE(QFile::link(store + ".nirgends", store)); }},
        NotAFileCase{"a folder", [](const QString& store) { ASSERT_TRUE(QDir().mkpath(store)); }}));

TEST_F(StoreTest, AStoreLinkedToAFileElsewhereIsReadAndWrittenThroughTheLink) {
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath("meine.conf");
    WriteFile(real, "[General]\nName_1=Verlinkt\nScore_1=500\n");
    ASSERT_TRUE(Folder().mkpath("."));
    // The store's name is a link to a regular file outside its folder.
    ASSERT_TRUE(QFile::link(real, StoreFileName()));
    LoadSettings();
    EXPECT_EQ(HighScores[0].Name, "Verlinkt");
    HighScores[1].Name = "Dazu";
    SaveSettings();
    // The save writes through the link; the link itself is not replaced by a plain file.
    EXPECT_EQ(QFileInfo(StoreFileName()).symLinkTarget(), real) << "the link stays";
    EXPECT_TRUE(ReadFile(real).contains("Name_2=Dazu\n"));
    // Only the target itself remains elsewhere, with no temporary or backup file beside it.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{"meine.conf"});
}

// The save never depends on what the old file holds: a file spoilt after the
// start is set aside as it is, and the records are written anew.
TEST_F(StoreTest, AStoreSpoiltWhileTheGameRunsIsSetAsideAtTheSave) {
    // Three kinds of damage: a lone carriage return in the section line, a hash line, and an open
    // quote.
    for (const QByteArray& spoilt :
         {QByteArray("[Gen\real]\nName_1=X\n"), QByteArray("[General]\nName_1=X\n# Notiz\n"),
          QByteArray("[General]\nName_1=\"X\n")}) {
        // Each round starts from an empty folder, so only that round's set-aside file is counted.
        Folder().removeRecursively();
        // A clean load with no file, then the file is spoilt, as if changed while the game runs.
        LoadSettings();
        HighScores[0].Name = "Behalten";
        WriteFile(StoreFileName(), spoilt);
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        // The save tells the player once, writes the records anew and sets the spoilt file aside.
        SaveSettings();
        EXPECT_EQ(answers.Shown().size(), 1u) << "the player is told, as at a start";
        EXPECT_TRUE(ReadFile(StoreFileName()).contains("Name_1=Behalten\n")) << spoilt.data();
        ASSERT_EQ(Beside().size(), 1) << spoilt.data();
        EXPECT_EQ(ReadFile(Folder().filePath(Beside()[0])), spoilt);
    }
}

TEST_F(StoreTest, ASaveKeepsTheValuesThatAreNotTheGames) {
    // Holds a quoted value the game does not own in [General] and a whole other section.
    WriteFile(StoreFileName(), "[General]\nSchummelpasswort=\"eins, zwei\"\nName_1=Anna\n"
                               "[Andere]\nWert=3\n");
    LoadSettings();
    SaveSettings();
    // Read back through QSettings so values are compared, not bytes.
    QSettings stored(StoreFileName(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Schummelpasswort").toString(), "eins, zwei");
    EXPECT_EQ(stored.value("Andere/Wert").toString(), "3");
    EXPECT_EQ(stored.value("Name_1").toString(), "Anna");
    // The save also wrote the game's untouched defaults, here the score of place 10.
    EXPECT_EQ(stored.value("Score_10").toString(), "10");
}

TEST_F(StoreTest, TheLeftoversOfASaveCutShortAreRemovedByTheNext) {
    LoadSettings();
    // Leftovers of an interrupted save, a complete one and one with a random-looking suffix, plus
    // a backup the player made.
    WriteFile(StoreFileName() + ".speichern", "[General]\nName_1=ha");
    WriteFile(StoreFileName() + ".speichern.AbCdEf", "[Gen");
    WriteFile(StoreFileName() + ".backup", "[General]\nName_1=Sicherung\n");
    SaveSettings();
    // Both leftovers are removed; the player's backup is kept.
    EXPECT_EQ(Beside(), QStringList{"Quintra.conf.backup"}) << "a file of the player's stays";
}

// A full disk in a mount namespace of the test's own: a small memory file
// system over the store's folder, filled to the last byte.
TEST_F(StoreTest, AFullDiskIsNamedAsSuch) {
    LoadSettings();
    ASSERT_TRUE(Folder().mkpath("."));
    const QByteArray folder = QFile::encodeName(Folder().absolutePath());
    // Forking keeps the namespace and the small mount in the child; the test process goes on
    // seeing the real folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        // Root only needs a new mount namespace; anyone else needs a user namespace as well to
        // gain the right to mount. Exit code 77 means skip.
        if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
        if (uid != 0) {
            // Each proc map file must be written in one write call; the lambda reports whether the
            // whole text went in.
            const auto write = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                               static_cast<ssize_t>(text.size());
                if (fd >= 0) ::close(fd);
                return ok;
            };
            // Writing "deny" to setgroups lets an unprivileged process write its gid map; the
            // result is not checked.
            write("/proc/self/setgroups", "deny");
            // Maps the caller's own uid and gid to 0 inside the namespace, which allows the mounts
            // below.
            if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                ::_exit(77);
        }
        // Making every mount private keeps the tmpfs from spreading to the parent namespace; the
        // 16 KiB tmpfs then hides the real folder.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=16k") != 0)
            ::_exit(77);
        // Writes zero blocks until a write fails, leaving the file system with no free space.
        const int fill = ::open((folder + "/fill").constData(), O_WRONLY | O_CREAT, 0600);
        char block[1024] = {};
        while (::write(fill, block, sizeof block) > 0) {
        }
        ::close(fill);
        try {
            // The save runs in the child, against the full file system; its error must say the
            // disk is full and must not say access was refused.
            SaveSettings();
        } catch (const EStoreError& error) {
            const QString text = QString::fromUtf8(error.what());
            ::_exit(text.contains("kein Platz mehr frei") && !text.contains("Zugriff") ? 0 : 2);
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 from the child means namespaces or mounts were not allowed here.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace to be had here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the message does not say the disk is full, "
                                         "3: the save did not fail";
}

// A value the settings class reads as something other than a text is set aside
// with the store, as for any damaged store: the whole run on the defaults.
TEST_F(StoreTest, AValueOfAnotherKindIsToldAndTheGameStartsFromTheDefaults) {
    // The value @ByteArray(75) is what QSettings reads as a byte array, not as a text.
    const QByteArray stored =
        "[General]\nTaskIcon=0\nQuintra=@ByteArray(75)\nBonus=40\nName_2=Zweite\n";
    WriteFile(StoreFileName(), stored);
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        LoadSettings();
        ASSERT_EQ(answers.Shown().size(), 1u) << "told once";
        // The message names the key whose value is not a text.
        EXPECT_TRUE(answers.Shown()[0].text.contains(QStringLiteral("„Quintra“")))
            << answers.Shown()[0].text.toStdString();
    }
    // Even the readable values are dropped: TaskIcon=0, Bonus=40 and Name_2 all give way to the
    // defaults.
    EXPECT_TRUE(GameSettings.ShowTrayIcon);
    EXPECT_EQ(GameSettings.Points.quintra, 75);
    EXPECT_EQ(GameSettings.Points.bonus, 25);
    for (int n = 1; n <= HighScoreCount; ++n)
        EXPECT_EQ(HighScores[static_cast<std::size_t>(n - 1)],
                  (THighScoreEntry{"Unbekannt", 110 - 10 * n, "01.01.2002"}))
            << "place " << n;
    ASSERT_EQ(Beside().size(), 1);
    // The set-aside file holds the store exactly as it was written.
    EXPECT_EQ(ReadFile(Folder().filePath(Beside()[0])), stored);
    SaveSettings();
    EXPECT_FALSE(StoreFileDamage(ReadFile(StoreFileName())));
    // The next save writes a complete store, down to the last place's default score.
    EXPECT_TRUE(ReadFile(StoreFileName()).contains("Score_10=10\n"));
}

// A home where the store's folder cannot be made: the defaults, a word at the
// start that nothing is kept, and no second word at the close.
TEST_F(StoreTest, AFolderThatCannotBeMadeGivesTheDefaultsAndSaysSoAtTheStart) {
    // A plain file at the folder's path means the folder cannot be made.
    WriteFile(Folder().absolutePath(), "a file where the folder belongs\n");
    // Cleared globals show that the load itself sets the defaults.
    GameSettings = {};
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        LoadSettings();
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].text.contains(QStringLiteral("nicht gespeichert")))
            << answers.Shown()[0].text.toStdString();
    }
    EXPECT_TRUE(GameSettings.SoundOn);
    EXPECT_TRUE(GameSettings.ShowSammy);
    EXPECT_EQ(GameSettings.Points.bonus, 25);
    EXPECT_EQ(HighScores[0], (THighScoreEntry{"Unbekannt", 100, "01.01.2002"}));
    // The save does not throw, since the player was told at the start.
    EXPECT_NO_THROW(SaveSettings());
    EXPECT_EQ(ReadFile(Folder().absolutePath()), "a file where the folder belongs\n");
    // Removed by hand because the fixture's removeRecursively works on folders and would leave
    // this file.
    QFile::remove(Folder().absolutePath());
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenSaysWhy) {
    LoadSettings();
    // A file where the store's folder belongs.
    Folder().removeRecursively();
    // After a normal load the folder is taken away and a file put in its place.
    WriteFile(Folder().absolutePath(), "in the way\n");
    try {
        SaveSettings();
        ADD_FAILURE() << "expected the store's error";
    } catch (const EStoreError& error) {
        // The error names the folder that could not be made, in native separators.
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .contains(QDir::toNativeSeparators(Folder().absolutePath())))
            << error.what();
    }
    QFile::remove(Folder().absolutePath());

    // The file itself replaced by a folder: the reason comes from the system.
    LoadSettings();
    // The store's own name is now a folder, so the system refuses the write and the error names
    // the file.
    ASSERT_TRUE(QDir().mkpath(StoreFileName()));
    try {
        SaveSettings();
        ADD_FAILURE() << "expected the store's error";
    } catch (const EStoreError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(StoreFileName())) << error.what();
    }
}

// What the player or another program wrote into the store comes back from a
// save byte for byte, and the next start takes the file as it is.
TEST_F(StoreTest, ASaveCarriesEveryOtherLineOverAsItWasWritten) {
    // A hand-written line ending in CRLF, a key with a slash and a comment line inside the general
    // section.
    const QByteArray general = "Schummelpasswort=eins,zwei\r\nPos/Y=6\n; Notiz\n"; // by hand
    // Other sections, one nested under another and one with a quoted value holding a comma.
    const QByteArray sections =
        "[Fenster]\nPos/X=5\n[Fenster/Ecke]\nX=1\n[Andere]\nWert=\"a, b\"\n";
    // The lower-case section name is still taken as the general section.
    WriteFile(StoreFileName(), "[general]\nName_1=Anna\n" + general + sections);
    LoadSettings(); // no message: an unexpected one fails the test
    // The password is given as stored, with its comma.
    EXPECT_EQ(StoredCheatPassword(), "eins,zwei");
    SaveSettings();
    const QByteArray saved = ReadFile(StoreFileName());
    for (const char* line : {"\nSchummelpasswort=eins,zwei\r\n", "\nPos/Y=6\n", "\n; Notiz\n"})
        EXPECT_TRUE(saved.contains(line)) << line << " missing from\n" << saved.toStdString();
    EXPECT_TRUE(saved.contains("\n" + sections)) << saved.toStdString();
    // The foreign sections stay where they were, and a new [General] section written by the game
    // ends the file with WuerfelnSnd.
    EXPECT_TRUE(saved.endsWith("\n" + sections + "[General]\nWuerfelnSnd=1\n"))
        << "the game's last value ends the file: " << saved.toStdString();
    EXPECT_TRUE(saved.contains("\nName_1=Anna\n"));
    // Name_1 appears once: its value is written where the file already had it, not added again.
    EXPECT_EQ(saved.count("Name_1="), 1);
    EXPECT_FALSE(StoreFileDamage(saved)) << saved.toStdString();

    LoadSettings();
    EXPECT_EQ(HighScores[0].Name, "Anna");
    EXPECT_EQ(StoredCheatPassword(), "eins,zwei") << "the old password still opens";
    SaveSettings();
    EXPECT_EQ(ReadFile(StoreFileName()), saved) << "a second save writes the same file";
    // A name of its own: the settings class keeps what it read of a file as
    // long as size and time look the same.
    QTemporaryDir other;
    WriteFile(other.filePath("copy.conf"), saved);
    QSettings read(other.filePath("copy.conf"), QSettings::IniFormat);
    const QStringList keys = read.allKeys();
    // QSettings must see the nested and hand-written keys in the saved file under the names a
    // person would read.
    for (const char* key : {"Fenster/Pos/X", "Fenster/Ecke/X", "Pos/Y", "Schummelpasswort"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    // The save also wrote the default for the last place.
    EXPECT_EQ(read.value("Name_10").toString(), "Unbekannt");
}

// The store is written as the settings class itself would write the same
// values, texts with its special characters included, and reads back as such.
TEST_F(StoreTest, TheGamesValuesAreWrittenAsTheSettingsClassWritesThem) {
    LoadSettings();
    // Names full of characters the settings class codes specially: backslash, semicolon, quotes, a
    // leading space, "@", a newline, a comma, "=", a tab and a character outside the BMP.
    const QStringList names = {"J\u00fcr\\gen", "a;b",       "\"Q\"", " vorn",     "@Mail",
                               "Zeile\neins",   "Komma, da", "x=y",   "Tab\there", "\U0001F600"};
    for (int i = 0; i < names.size(); ++i)
        HighScores[static_cast<std::size_t>(i)].Name = names[i];
    SaveSettings();
    const QByteArray saved = ReadFile(StoreFileName());
    EXPECT_FALSE(StoreFileDamage(saved)) << saved.toStdString();

    QTemporaryDir other;
    const QString mirror = other.filePath("mirror.conf");
    {
        QSettings own(StoreFileName(), QSettings::IniFormat);
        QSettings copy(mirror, QSettings::IniFormat);
        // Each value is copied as a string into a second file written by QSettings itself.
        for (const QString& key : own.allKeys())
            copy.setValue(key, own.value(key).toString());
    }
    // Compared as std::string so a mismatch prints readable text.
    EXPECT_EQ(saved.toStdString(), ReadFile(mirror).toStdString());

    // The load must show no message, and each name must come back exactly.
    LoadSettings(); // no message
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(HighScores[static_cast<std::size_t>(i)].Name, names[i]) << i;
}

// The permission bits including the setuid, setgid and sticky bits, or 0 when stat fails.
mode_t ModeOf(const QString& name) {
    struct stat info {};
    return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A new store is for the player's eyes only (it may hold the password); a
// store's mode is kept; a read-only store is read, said to be so, and kept.
TEST_F(StoreTest, TheSaveKeepsTheModeAndLeavesAReadOnlyStoreAlone) {
    // With umask 0 the 0600 comes from the save itself, not from a mask that happens to be set.
    const mode_t mask = ::umask(0);
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(ModeOf(StoreFileName()), 0600u);
    ::umask(mask);

    // A mode the player set must survive a save that writes a new file.
    ASSERT_EQ(::chmod(QFile::encodeName(StoreFileName()).constData(), 0640), 0);
    HighScores[0].Name = "Gruppe";
    SaveSettings();
    EXPECT_EQ(ModeOf(StoreFileName()), 0640u);
    EXPECT_TRUE(ReadFile(StoreFileName()).contains("Name_1=Gruppe\n"));

    // A read-only store is read, the player is told once at the start, and the save leaves it
    // alone.
    ASSERT_EQ(::chmod(QFile::encodeName(StoreFileName()).constData(), 0444), 0);
    const QByteArray before = ReadFile(StoreFileName());
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        LoadSettings();
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].text.contains(QStringLiteral("schreibgeschützt")));
    }
    EXPECT_EQ(HighScores[0].Name, "Gruppe") << "read as usual";
    HighScores[0].Name = "Neu";
    EXPECT_NO_THROW(SaveSettings()) << "the player was told at the start";
    // Same bytes and same mode: the save neither writes nor sets the file aside.
    EXPECT_EQ(ReadFile(StoreFileName()), before);
    EXPECT_EQ(ModeOf(StoreFileName()), 0444u);
    EXPECT_EQ(Beside(), QStringList());

    // Made read-only while the game ran: the close says so, and replaces nothing.
    ASSERT_EQ(::chmod(QFile::encodeName(StoreFileName()).constData(), 0644), 0);
    LoadSettings();
    ASSERT_EQ(::chmod(QFile::encodeName(StoreFileName()).constData(), 0444), 0);
    try {
        SaveSettings();
        ADD_FAILURE() << "expected the store's error";
    } catch (const EStoreError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("schreibgeschützt")));
    }
    EXPECT_EQ(ReadFile(StoreFileName()), before);
}

// Run as root, a store (or the file a link of its name leads to) that belongs
// to another user is neither taken over nor replaced.
TEST_F(StoreTest, AnotherUsersFileIsNeverReplaced) {
    // Only root can give a file an owner other than itself.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a file to another user";
    QTemporaryDir elsewhere;
    const QString theirs = elsewhere.filePath("fremd.conf");
    const QByteArray contents = "[General]\nName_1=Fremd\n";
    // The file belongs to someone else, reached once through a link and once at the store's own
    // name.
    for (const bool throughLink : {true, false}) {
        Folder().removeRecursively();
        ASSERT_TRUE(Folder().mkpath("."));
        const QString file = throughLink ? theirs : StoreFileName();
        WriteFile(file, contents);
        // An owner other than root, and readable by that owner only.
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 4242, 4242), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        if (throughLink) {
            ASSERT_TRUE(QFile::link(theirs, StoreFileName()));
        }
        {
            ModalAnswers answers;
            answers.Then(ModalAnswers::Ok());
            LoadSettings();
            ASSERT_EQ(answers.Shown().size(), 1u);
            EXPECT_TRUE(answers.Shown()[0].text.contains(QStringLiteral("anderen Benutzer")));
        }
        // Nothing is read from the other user's file, so the first entry keeps its default name.
        EXPECT_EQ(HighScores[0].Name, "Unbekannt");
        EXPECT_NO_THROW(SaveSettings());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        // Owner, mode and contents must all be unchanged after the save.
        EXPECT_EQ(info.st_uid, 4242u) << throughLink;
        EXPECT_EQ(info.st_mode & 07777, 0600u) << throughLink;
        EXPECT_EQ(ReadFile(file), contents) << throughLink;
        // Through the link the name stays a link; without it, no link appears.
        EXPECT_EQ(QFileInfo(StoreFileName()).isSymLink(), throughLink);
    }
}

// A saved store cut off anywhere (in a line or at a line end, down to 0 bytes)
// is never taken as complete. QUINTRA_STORE_PROBE=1 also runs every cut through
// the start and the close as the game does: the cut file is kept aside byte for
// byte, the run has the defaults, and the close writes a whole store.
class StoreFileDamageCutTest : public StoreTest {};

TEST_F(StoreFileDamageCutTest, EveryCutOfASavedStoreIsRefused) {
    LoadSettings();
    // A third entry that differs from its default, so the probe below can see the defaults come
    // back.
    HighScores[2] = {"Jürgen", 80, "17.12.2026"};
    // The store first holds only a password, and the save adds every value to it.
    WriteFile(StoreFileName(), "[General]\nSchummelpasswort=eins,zwei\n");
    SaveSettings();
    const QByteArray saved = ReadFile(StoreFileName());
    ASSERT_FALSE(StoreFileDamage(saved));
    int lineEnds = 0;
    // Every proper prefix of the saved bytes, down to 0 bytes, must be refused.
    for (qsizetype cut = 0; cut < saved.size(); ++cut) {
        const QByteArray part = saved.left(cut);
        // Counts the cuts that end at a line end, including the empty cut.
        if (part.isEmpty() || part.endsWith('\n')) ++lineEnds;
        EXPECT_TRUE(StoreFileDamage(part)) << "cut at " << cut << ":\n" << part.toStdString();
    }
    EXPECT_GE(lineEnds, 45) << "the section line, 43 values, the password and 0 bytes";

    if (!qEnvironmentVariableIsSet("QUINTRA_STORE_PROBE")) return;
    int kept = 0;
    for (qsizetype cut = 0; cut < saved.size(); ++cut) {
        const QByteArray part = saved.left(cut);
        Folder().removeRecursively();
        WriteFile(StoreFileName(), part);
        {
            ModalAnswers answers;
            answers.Then(ModalAnswers::Ok());
            LoadSettings();
            EXPECT_EQ(answers.Shown().size(), 1u) << "cut at " << cut;
        }
        // The third place's default is 80, not the stored 80 with a different name and date.
        EXPECT_EQ(HighScores[2], (THighScoreEntry{"Unbekannt", 80, "01.01.2002"})) << cut;
        SaveSettings();
        const QStringList aside = Beside();
        ASSERT_EQ(aside.size(), 1) << cut;
        // Counts the cuts whose set-aside copy matches byte for byte.
        const bool whole = ReadFile(Folder().filePath(aside[0])) == part;
        EXPECT_TRUE(whole) << "cut at " << cut;
        kept += whole ? 1 : 0;
        EXPECT_FALSE(StoreFileDamage(ReadFile(StoreFileName()))) << cut;
    }
    std::cout << saved.size() << " cut points (" << lineEnds << " at a line end), " << kept
              << " kept aside byte for byte, " << saved.size() - kept << " lost\n";
}

TEST(StoreFileDamageTest, AcceptsWhatASaveAndAHandEditWrite) {
    // An empty file is refused, since a save always writes every value.
    EXPECT_TRUE(StoreFileDamage("")) << "a save always writes every value";
    // A blank line and a ";" comment are accepted.
    EXPECT_FALSE(StoreFileDamage("[General]\nName_1=Meier, Hans\n; note\n\n"));
    EXPECT_FALSE(StoreFileDamage("[General]\nSchummelpasswort=eins,zwei\n")) << "only the password";
    // An unparsable value is no damage to the judge; the load falls back for that value alone.
    EXPECT_FALSE(StoreFileDamage("[General]\nScore_3=abc\n")) << "a few values chosen by hand";
    EXPECT_FALSE(StoreFileDamage("[General]\nName_1=\"a; b\"\nName_2=J\xc3\xbcr\\\\gen\n"
                                 "Name_3=\\\"Q\\\"\nName_4=@@x\n"))
        << "texts as the settings class writes them";
    EXPECT_FALSE(StoreFileDamage("[Andere]\nWert=C:\\temp;x\n[General]\nName_1=A\n"))
        << "another program's values are not the game's to read";
    // No section line and a CRLF line end are accepted.
    EXPECT_FALSE(StoreFileDamage("Name_1=J\xc3\xbcrgen\r\n"));
    const char withZero[] = "[General]\nName_1=Meier\n\0\n";
    // sizeof - 1 keeps the embedded NUL but drops the terminator; built from the pointer alone,
    // the array would stop at the NUL.
    EXPECT_TRUE(StoreFileDamage(QByteArray(withZero, sizeof withZero - 1)));
    EXPECT_TRUE(StoreFileDamage("[General]\nName_1=Mei"));
    // A line with an empty key is refused.
    EXPECT_TRUE(StoreFileDamage("[General]\n=1\n"));
}

// A name as written, its character codes ("%20") read.
QString WithCodesRead(const QString& name) {
    QString read;
    // Decodes "%XX" from two hex digits; "Ton%20an" becomes "Ton an". A "%" without two hex digits
    // after it is kept as it is.
    for (qsizetype at = 0; at < name.size(); ++at) {
        bool hex = false;
        const int code = name.mid(at + 1, 2).toInt(&hex, 16);
        if (name[at] == u'%' && hex && at + 2 < name.size()) {
            read += QChar(code);
            at += 2;
        } else {
            read += name[at];
        }
    }
    return read;
}

// The keys a person reads in a file the judge lets through: one per line, left
// of the first "=", in the section above it.
QStringList KeysAsWritten(const QByteArray& contents) {
    QStringList keys;
    QString section;
    for (QString line : QString::fromUtf8(contents).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            // The section name is decoded the same way as keys.
            section = WithCodesRead(line.mid(1, line.indexOf(u']') - 1).trimmed());
            if (section.compare("General", Qt::CaseInsensitive) == 0) section.clear();
            continue;
        }
        const QString key = WithCodesRead(line.left(line.indexOf(u'=')).trimmed());
        keys.append(section.isEmpty() ? key : section + u'/' + key);
    }
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

// Every character the settings class reads in its own way, put in at every
// place of a small store: what the judge lets through loses no line to the
// settings class, and can be written back.
TEST(StoreFileDamageTest, WhatItAcceptsTheSettingsClassReadsLineByLineAndCanWriteBack) {
    const QByteArray store = "[General]\nName_1=Anna\nSchummelpasswort=\"eins, zwei\"\n"
                             "; Notiz\nScore_1=120\n[Andere]\nWert=C:\\temp\n";
    QTemporaryDir folder;
    // QUINTRA_STORE_PROBE=1 makes a probe of it: every byte put in, put in the
    // place of another, and every byte taken out.
    const bool probe = qEnvironmentVariableIsSet("QUINTRA_STORE_PROBE");
    // The default set holds the characters that quote, escape, end a line, start a comment, open a
    // section, separate a key or start a code.
    QByteArray characters = "\"\\\r;#[]=%";
    if (probe) {
        characters.clear();
        // The probe covers every byte but 0.
        for (int byte = 1; byte < 256; ++byte)
            characters.append(static_cast<char>(byte));
    }
    std::vector<QByteArray> variants;
    // Each variant inserts one character at one place; the probe also replaces and removes bytes.
    for (qsizetype at = 0; at < store.size(); ++at) {
        for (const char character : characters) {
            variants.push_back(QByteArray(store).insert(at, character));
            if (probe) variants.push_back(QByteArray(store).replace(at, 1, &character, 1));
        }
        if (probe) variants.push_back(QByteArray(store).remove(at, 1));
    }
    int accepted = 0;
    int refused = 0;
    // For each accepted variant, QSettings must see exactly the keys a person would read, and must
    // write the file back without an error.
    for (const QByteArray& contents : variants) {
        if (StoreFileDamage(contents)) {
            ++refused;
            continue;
        }
        ++accepted;
        // A name of its own each time: the settings class keeps what it read
        // of a file as long as size and time look the same.
        const QString file = folder.filePath(QStringLiteral("probe%1.conf").arg(accepted));
        WriteFile(file, contents);
        QSettings settings(file, QSettings::IniFormat);
        QStringList keys = settings.allKeys();
        keys.sort();
        // Both lists are joined so a mismatch shows as two readable lines.
        EXPECT_EQ(keys.join(u' ').toStdString(), KeysAsWritten(contents).join(u' ').toStdString())
            << contents.toStdString();
        // Setting a value and syncing forces a write-back; NoError means QSettings could write the
        // file it read.
        settings.setValue("Name_2", "Neu");
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError) << contents.toStdString();
        QFile::remove(file);
    }
    if (probe) std::cout << accepted << " accepted, " << refused << " refused\n";
    // Both outcomes must occur, so the judge neither lets everything through nor refuses
    // everything.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
