/*
 * Tests the wave sound components. TWaveData owns a byte image of a sound. It copies images from
 * another TWaveData through Assign, and writes and reads them as a 4-byte little-endian size
 * followed by the bytes. It loads a file whole. TWave holds a TWaveData, tells its OnPlay handler
 * before handing a non-empty image to the sound output, and copies whatever wave data it is given.
 * A small unbuffered QIODevice checks that a damaged size does not make a read reserve the claimed
 * amount.
 */
#include "components/UWave.h"
#include "platform/soundoutput_p.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

const QByteArray kOld("old sound");
const QByteArray kNew("\0RIFF\xff\x01 new", 11); // zero and high bytes on purpose

// Gives the sound a copy of the given bytes through the size-and-pointer setter.
void Fill(TWaveData& data, const QByteArray& bytes) {
    data.SetData(static_cast<qint32>(bytes.size()), bytes.constData());
}

// The kinds of object passed to Assign, each chosen in the switch below.
enum class Source { Nothing, Itself, OtherSound, OtherEmptySound, PlainObject, WaveComponent };

struct AssignCase {
    const char* name;
    Source source;
    // Holds the image expected after Assign, or std::nullopt when Assign must throw.
    std::optional<QByteArray> result; // nothing: EConvertError, and the sound stays as it was
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const AssignCase& assignment, std::ostream* out) {
    *out << assignment.name;
}

class WaveDataAssign : public ::testing::TestWithParam<AssignCase> {};

TEST_P(WaveDataAssign, CopiesOnlyAnotherSound) {
    TWaveData target;
    Fill(target, kOld);
    TWaveData other;
    Fill(other, kNew);
    TWaveData emptyOther;
    QObject plain;
    TWave component;
    Fill(*component.WaveData(), kNew);

    // A null source covers the Nothing case, which is expected to empty the target.
    const QObject* source = nullptr;
    switch (GetParam().source) {
    case Source::Nothing:
        break;
    case Source::Itself:
        source = &target;
        break;
    case Source::OtherSound:
        source = &other;
        break;
    case Source::OtherEmptySound:
        source = &emptyOther;
        break;
    case Source::PlainObject:
        source = &plain;
        break;
    case Source::WaveComponent:
        source = &component;
        break;
    }

    const std::optional<QByteArray>& result = GetParam().result;
    // Copying from another TWaveData, from itself or from null succeeds, and the image, the
    // emptiness and the size must all match. A plain QObject or a TWave component is refused with
    // EConvertError, and the old sound is left unchanged.
    if (result) {
        target.Assign(source);
        EXPECT_EQ(target.Image(), *result);
        EXPECT_EQ(target.IsEmpty(), result->isEmpty());
        EXPECT_EQ(target.Size(), result->size());
    } else {
        EXPECT_THROW(target.Assign(source), EConvertError);
        EXPECT_EQ(target.Image(), kOld);
    }

    // The copy is the target's own.
    other.Clear();
    // After the sources are cleared or refilled, the target must still hold what it had, which
    // shows that Assign copied the bytes.
    Fill(emptyOther, "changed later");
    EXPECT_EQ(target.Image(), result.value_or(kOld));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, WaveDataAssign,
    ::testing::Values(AssignCase{"Nothing", Source::Nothing, QByteArray()},
                      AssignCase{"Itself", Source::Itself, kOld},
                      AssignCase{"AnotherSound", Source::OtherSound, kNew},
                      AssignCase{"AnotherEmptySound", Source::OtherEmptySound, QByteArray()},
                      AssignCase{"PlainObject", Source::PlainObject, std::nullopt},
                      AssignCase{"WaveComponent", Source::WaveComponent, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Captures everything WriteData puts into an in-memory buffer.
QByteArray Written(const TWaveData& data) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    data.WriteData(buffer);
    return buffer.data();
}

TEST(WaveDataStream, WritesALittleEndianSizeThenTheImageAndReadsItBack) {
    // 300 bytes need two size bytes: 300 = 0x012C, stored as 0x2C 0x01 0x00 0x00.
    QByteArray large(300, '\0'); // a size with two bytes to it
    // Bytes count down from 255 and wrap after 256, so the copy is checked across that boundary.
    for (int i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(255 - i % 256);
    // One byte gives a size of 1, kNew's 11 bytes give 0x0B, and 300 bytes give the two-byte size
    // above.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {QByteArray("x"), QByteArray("\x01\0\0\0x", 5)},
        {kNew, QByteArray("\x0b\0\0\0", 4) + kNew},
        {large, QByteArray("\x2c\x01\0\0", 4) + large},
    };
    for (const auto& [image, stored] : cases) {
        SCOPED_TRACE(image.size());
        TWaveData written;
        Fill(written, image);
        EXPECT_EQ(Written(written), stored);

        QBuffer buffer;
        // Extra bytes after the sound must stay unread, so the buffer position after reading must
        // equal the stored length.
        buffer.setData(stored + "trailing");
        buffer.open(QIODevice::ReadOnly);
        TWaveData read;
        read.ReadData(buffer);
        EXPECT_EQ(read.Image(), image);
        EXPECT_EQ(buffer.pos(), stored.size()) << "read beyond the sound";
    }

    // An empty sound writes no size prefix at all.
    EXPECT_EQ(Written(TWaveData()), QByteArray()) << "an empty sound writes nothing";
}

TEST(WaveDataStream, ReadsNoSoundFromNoOrANonPositiveSize) {
    // The cases are: nothing to read, half a size, a zero size, and sizes whose top bit is set.
    // 0xFFFFFFFF reads as -1 and 0x80000000 as the most negative int.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\0\0", 2),
        QByteArray("\0\0\0\0", 4),
        QByteArray("\xff\xff\xff\xff"
                   "abcd",
                   8),
        QByteArray("\0\0\0\x80"
                   "abcd",
                   8),
    };
    for (const QByteArray& stored : cases) {
        SCOPED_TRACE(stored.toHex().toStdString());
        QBuffer buffer;
        buffer.setData(stored);
        buffer.open(QIODevice::ReadOnly);
        TWaveData read;
        Fill(read, kOld);
        // None of these is an error: the old sound is cleared and no exception is thrown.
        EXPECT_NO_THROW(read.ReadData(buffer));
        EXPECT_TRUE(read.IsEmpty());
        EXPECT_EQ(read.Size(), 0);
    }
}

// A stream over a few bytes that notes the most it was asked for at once:
// QIODevice::read reserves room for all it asks its device for.
class ScantStream : public QIODevice {
public:
    ScantStream(QByteArray bytes, bool sequential)
        : bytes(std::move(bytes)), sequential(sequential) {
        // Unbuffered, so each QIODevice::read request reaches readData at its full size and
        // mostAskedFor sees it.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return sequential; }
    // A sequential stream reports no size, so the reader cannot check the claimed length against
    // the stream's size.
    qint64 size() const override { return sequential ? 0 : bytes.size(); }
    // Adds the base class's buffered count to what remains in the byte array.
    qint64 bytesAvailable() const override {
        return bytes.size() - offset + QIODevice::bytesAvailable();
    }
    qint64 mostAskedFor = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        mostAskedFor = std::max(mostAskedFor, maxSize);
        // Copies at most what is left, so a request past the end returns a short count instead of
        // failing.
        const qint64 count = std::min(maxSize, bytes.size() - offset);
        std::memcpy(data, bytes.constData() + offset, static_cast<size_t>(count));
        offset += count;
        return count;
    }
    // The stream is read-only, and any write is refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes;
    bool sequential;
    qint64 offset = 0;
};

// The first case claims 5 bytes but holds 3; the second claims 0x7FFFFFFF bytes.
TEST(WaveDataStream, AShortImageIsAReadErrorThatReservesNoMoreThanIsThere) {
    // Short by two bytes, and a damaged count that claims almost 2 GiB.
    for (const QByteArray& stored : {QByteArray("\x05\0\0\0abc", 7), QByteArray("\xff\xff\xff\x7f"
                                                                                "abc",
                                                                                7)}) {
        // Both random-access and sequential streams are tried, since only the random-access one
        // can report its size.
        for (const bool sequential : {false, true}) {
            SCOPED_TRACE(::testing::Message() << stored.toHex().toStdString()
                                              << (sequential ? " sequential" : " random access"));
            ScantStream stream(stored, sequential);
            TWaveData read;
            Fill(read, kOld);
            // A short image throws EInOutError, and the old sound is cleared, not kept.
            EXPECT_THROW(read.ReadData(stream), EInOutError);
            EXPECT_TRUE(read.IsEmpty());
            // No single request may reach 64 MiB, so the reader never reserves room for the
            // claimed size up front.
            EXPECT_LT(stream.mostAskedFor, 64 << 20) << "room reserved for the claimed size";
        }
    }
}

TEST(WaveDataLoad, TakesTheFileByteForByteAndNothingFromNoFile) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // Writes a temporary file and returns its path. The QFile closes when the lambda returns, so
    // the bytes are on disk before loading.
    const auto make = [&](const QString& name, const QByteArray& bytes) {
        QFile file(directory.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile compiledIn(QStringLiteral(":/sounds/Klick2.wav"));
    EXPECT_TRUE(compiledIn.open(QIODevice::ReadOnly));
    // A missing file, an empty file, a plain file, a Qt resource and a missing resource each load
    // without throwing. The loaded image equals the file's bytes exactly, or is empty when there
    // is no file.
    const std::pair<QString, QByteArray> cases[] = {
        {directory.filePath(QStringLiteral("missing.wav")), QByteArray()},
        {make(QStringLiteral("empty.wav"), QByteArray()), QByteArray()},
        {make(QStringLiteral("klick.wav"), kNew), kNew},
        {compiledIn.fileName(), compiledIn.readAll()},
        {QStringLiteral(":/sounds/missing.wav"), QByteArray()},
    };
    for (const auto& [path, bytes] : cases) {
        SCOPED_TRACE(path.toStdString());
        TWaveData data;
        Fill(data, kOld);
        EXPECT_NO_THROW(data.LoadFromFile(path));
        EXPECT_EQ(data.Image(), bytes);
        EXPECT_EQ(data.IsEmpty(), bytes.isEmpty());
    }
}

TEST(Wave, PlayTellsItsOwnerBeforeTheSoundStartsEvenWithoutASound) {
    for (const QByteArray& image : {QByteArray(), kNew}) {
        SCOPED_TRACE(image.size());
        TWave wave;
        Fill(*wave.WaveData(), image);
        // The output's counter of handed-over images is read before playing, so the handler can
        // see whether the sound has already started.
        const std::uint64_t before = soundoutput_detail::ImagesHandedOver();
        std::vector<QObject*> senders;
        std::vector<std::uint64_t> handedOverMeanwhile;
        wave.OnPlay = [&](QObject* sender) {
            senders.push_back(sender);
            handedOverMeanwhile.push_back(soundoutput_detail::ImagesHandedOver() - before);
        };
        // The handler runs exactly once with the wave as sender, and at that moment nothing has
        // been handed over yet.
        wave.Play();
        EXPECT_EQ(senders, std::vector<QObject*>{&wave});
        // Afterwards, one image has been handed over for a non-empty sound and none for an empty
        // one.
        EXPECT_EQ(handedOverMeanwhile, std::vector<std::uint64_t>{0}) << "told after the start";
        EXPECT_EQ(soundoutput_detail::ImagesHandedOver() - before, image.isEmpty() ? 0u : 1u)
            << "an empty sound reaches the output";
    }
    // Playing must not throw when no OnPlay handler is set.
    TWave silent;
    EXPECT_NO_THROW(silent.Play()) << "playing without a handler";
}

TEST(Wave, SetWaveDataMakesACopyOfItsOwn) {
    TWave source;
    Fill(*source.WaveData(), kNew);
    TWave copy;
    copy.SetWaveData(source.WaveData());
    // The copy keeps its own TWaveData object, and clearing the source afterwards leaves the
    // copy's image intact.
    EXPECT_NE(copy.WaveData(), source.WaveData());
    source.WaveData()->Clear();
    EXPECT_EQ(copy.WaveData()->Image(), kNew);

    // A null source leaves the copy with an empty sound.
    copy.SetWaveData(nullptr);
    EXPECT_TRUE(copy.WaveData()->IsEmpty());
}

} // namespace
