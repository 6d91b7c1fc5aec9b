#include "records/unituser.h"
#include "records/storejudge.h"

#include "modalanswers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What the judge of a store file lets through, against what the settings class
// reads and what the game's own save writes.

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

class StoreJudgeTest : public ::testing::Test {
protected:
    void SetUp() override { Folder().removeRecursively(); }
    void TearDown() override { Folder().removeRecursively(); }

    static QDir Folder() { return QFileInfo(StoreFileName()).absoluteDir(); }
    static QStringList Beside() {
        QStringList names = Folder().entryList(QDir::Files | QDir::NoDotAndDotDot);
        names.removeAll(QFileInfo(StoreFileName()).fileName());
        return names;
    }
    // Every key and value of a file as the settings class reads it, under a
    // name of its own (the class keeps what it read of a file for a while).
    static QMap<QString, QString> AsTheSettingsClassReads(const QByteArray& contents) {
        static int count = 0;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("read%1.conf").arg(++count));
        WriteFile(file, contents);
        QSettings settings(file, QSettings::IniFormat);
        QMap<QString, QString> values;
        for (const QString& key : settings.allKeys())
            values.insert(key, settings.value(key).toString());
        return values;
    }
};

// Editors on Windows begin a file with a byte-order mark. Whatever follows it,
// the game reads what the settings class reads, and its own save is read
// again at the next start without a word.
TEST_F(StoreJudgeTest, AStoreWithAByteOrderMarkReadsAndSavesAsTheSettingsClassReadsIt) {
    const QByteArray bom = "\xEF\xBB\xBF";
    const QList<QByteArray> layouts = {
        "[General]\nTipps=0\nName_1=Anna\n",
        "; von Hand\n[General]\nTipps=0\nName_1=Anna\n",
        "\n[General]\nTipps=0\nName_1=Anna\n",
        "[Fenster]\nPos=5\n[General]\nTipps=0\nName_1=Anna\n",
        "Tipps=0\nName_1=Anna\n",
        "[general]\r\nTipps=0\r\nName_1=Anna\r\n",
        "Schummelpasswort=eins,zwei\n[General]\nTipps=0\nName_1=Anna\n",
    };
    for (const QByteArray& layout : layouts) {
        SCOPED_TRACE(layout.toStdString());
        Folder().removeRecursively();
        const QByteArray written = bom + layout;
        ASSERT_FALSE(StoreFileDamage(written));
        const QMap<QString, QString> read = AsTheSettingsClassReads(written);
        ASSERT_EQ(read.value("Tipps"), "0") << "the settings class skips the mark";
        WriteFile(StoreFileName(), written);
        LoadSettings(); // no message: an unexpected one fails the test
        EXPECT_FALSE(GameSettings.ShowTips);
        EXPECT_EQ(HighScores[0].Name, "Anna");
        HighScores[1].Name = "Bert";
        SaveSettings();

        const QByteArray saved = ReadFile(StoreFileName());
        EXPECT_TRUE(saved.startsWith(bom + "[General]\n")) << saved.toStdString();
        EXPECT_EQ(saved.count(bom), 1) << saved.toStdString();
        EXPECT_FALSE(StoreFileDamage(saved)) << saved.toStdString();
        QMap<QString, QString> expected = read;
        expected.insert("Name_2", "Bert");
        const QMap<QString, QString> again = AsTheSettingsClassReads(saved);
        for (auto value = expected.cbegin(); value != expected.cend(); ++value)
            EXPECT_EQ(again.value(value.key()), value.value()) << value.key().toStdString();

        LoadSettings(); // the next start: still no message
        EXPECT_EQ(HighScores[1].Name, "Bert");
        EXPECT_TRUE(Beside().isEmpty());
    }
}

// A saved store with values, comments and a section added by hand before,
// among and after the game's own: cut at any line end (or inside a line), it is
// seen to be cut, so that no start takes it for a store written by hand and a
// save writes over what the cut lost.
TEST_F(StoreJudgeTest, EveryCutOfAStoreWithValuesAddedByHandIsRefused) {
    WriteFile(StoreFileName(), "; oben\n[General]\nAaa=1\nAbc=\"x, y\"\nMitte=3\n"
                               "Schummelpasswort=eins,zwei\nZz=4\n; unten\n"
                               "[Fenster]\nPos/X=5\n");
    LoadSettings();
    HighScores[2] = {"Jürgen", 80, "17.12.2026"};
    SaveSettings();
    const QByteArray saved = ReadFile(StoreFileName());
    ASSERT_FALSE(StoreFileDamage(saved)) << saved.toStdString();
    const QMap<QString, QString> whole = AsTheSettingsClassReads(saved);
    for (const char* key : {"Aaa", "Abc", "Mitte", "Schummelpasswort", "Zz", "Fenster/Pos/X",
                            "WuerfelnSnd", "Bestenliste", "Name_3"})
        EXPECT_TRUE(whole.contains(QString::fromLatin1(key))) << key << "\n" << saved.toStdString();
    EXPECT_EQ(whole.value("Abc"), "x, y");
    EXPECT_EQ(whole.size(), 43 + 6);

    int lineEnds = 0;
    for (qsizetype cut = 0; cut < saved.size(); ++cut) {
        const QByteArray part = saved.left(cut);
        if (part.isEmpty() || part.endsWith('\n')) ++lineEnds;
        EXPECT_TRUE(StoreFileDamage(part)) << "cut at " << cut << ":\n" << part.toStdString();
    }
    EXPECT_GE(lineEnds, 43 + 9);

    LoadSettings();
    SaveSettings();
    EXPECT_EQ(ReadFile(StoreFileName()), saved) << "a second save writes the same file";
}

} // namespace
