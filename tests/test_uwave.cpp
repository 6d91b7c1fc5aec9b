/*
 * Tests `TWaveData` and the `TWave` component that holds one. The tests cover copying a sound with
 * `Assign`, the stream format of `WriteData` and `ReadData`, loading from a file, and `TWave`'s
 * `Play` and `SetWaveData`. Every test first fills the object with known bytes through `Fill`,
 * which goes through `SetData`. That way, a clear, a copy or an unchanged sound can each be told
 * apart afterwards.
 */
#include "components/UWave.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// `kOld` is the sound a target holds before the operation, so a refused operation shows up as this
// value still being there.
const QByteArray kOld("old sound");
// The explicit length of 11 keeps the leading zero byte. Without it, the constructor would stop at
// that byte.
const QByteArray kNew("\0RIFF\xff\x01 new", 11); // zero and high bytes on purpose

// The byte count is narrowed to `qint32` because that is the size type `SetData` takes here.
void Fill(TWaveData& data, const QByteArray& bytes) {
    data.SetData(static_cast<qint32>(bytes.size()), bytes.constData());
}

// Each value picks what `Assign` receives. `Nothing` stands for a null pointer.
enum class Source { Nothing, Itself, OtherSound, OtherEmptySound, PlainObject, WaveComponent };

struct AssignCase {
    const char* name;
    Source source;
    std::optional<QByteArray> result; // nothing: EConvertError, and the sound stays as it was
};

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

    // For `Source::Nothing` the switch leaves `source` null, so that case passes `nullptr` to
    // `Assign`.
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
    // With an expected result, `Assign` must succeed, and the image, emptiness and size must all
    // agree with it. Without one, `Assign` must throw `EConvertError` and keep `kOld`.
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
    // Changing both sources after the assignment shows that the target shares no storage with
    // them.
    Fill(emptyOther, "changed later");
    // In the throwing cases `value_or` falls back to `kOld`, the sound that must have survived.
    EXPECT_EQ(target.Image(), result.value_or(kOld));
}

// A null source clears the target, and assigning a sound to itself keeps it. A `TWave` is refused
// like a plain `QObject`, even though it holds a sound.
INSTANTIATE_TEST_SUITE_P(
    Sources, WaveDataAssign,
    ::testing::Values(AssignCase{"Nothing", Source::Nothing, QByteArray()},
                      AssignCase{"Itself", Source::Itself, kOld},
                      AssignCase{"AnotherSound", Source::OtherSound, kNew},
                      AssignCase{"AnotherEmptySound", Source::OtherEmptySound, QByteArray()},
                      AssignCase{"PlainObject", Source::PlainObject, std::nullopt},
                      AssignCase{"WaveComponent", Source::WaveComponent, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Collects everything `WriteData` emits into an in-memory buffer.
QByteArray Written(const TWaveData& data) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    data.WriteData(buffer);
    return buffer.data();
}

TEST(WaveDataStream, WritesALittleEndianSizeThenTheImageAndReadsItBack) {
    // 300 is 0x012C, so its size is stored as 2C 01 00 00.
    QByteArray large(300, '\0'); // a size with two bytes to it
    for (int i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(255 - i % 256);
    // Each expected stream is a four-byte little-endian size followed by the bytes. For example,
    // `kNew`'s 11 bytes give 0B 00 00 00.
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
        // The trailing bytes after the record let the position check below prove that `ReadData`
        // stops at the declared size.
        buffer.setData(stored + "trailing");
        buffer.open(QIODevice::ReadOnly);
        TWaveData read;
        read.ReadData(buffer);
        EXPECT_EQ(read.Image(), image);
        EXPECT_EQ(buffer.pos(), stored.size()) << "read beyond the sound";
    }

    // An empty sound writes no size field at all, not even a zero.
    EXPECT_EQ(Written(TWaveData()), QByteArray()) << "an empty sound writes nothing";
}

TEST(WaveDataStream, ReadsNoSoundFromNoOrANonPositiveSize) {
    // The cases are: no bytes; two bytes, too few for a size; size 0; FF FF FF FF, read as -1; and
    // 00 00 00 80, the most negative 32-bit value. Each must clear the filled sound without
    // throwing.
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
        EXPECT_NO_THROW(read.ReadData(buffer));
        EXPECT_TRUE(read.IsEmpty());
        EXPECT_EQ(read.Size(), 0);
    }
}

TEST(WaveDataStream, AShortImageIsAReadError) {
    // Short by two bytes, and a damaged count that claims almost 2 GiB.
    for (const QByteArray& stored :
         {QByteArray("\x05\0\0\0abc", 7), QByteArray("\xff\xff\xff\x7f" "abc", 7)}) {
        QBuffer buffer;
        buffer.setData(stored);
        buffer.open(QIODevice::ReadOnly);
        TWaveData read;
        // A size larger than the bytes that follow throws `EInOutError`, and the sound is left
        // empty.
        EXPECT_THROW(read.ReadData(buffer), EInOutError);
        EXPECT_TRUE(read.IsEmpty());
    }
}

TEST(WaveDataLoad, TakesTheFileByteForByteAndNothingFromNoFile) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const auto make = [&](const QString& name, const QByteArray& bytes) {
        QFile file(directory.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A missing file and an empty file both leave an empty sound without throwing. Otherwise the
    // file's bytes are taken unchanged.
    const std::pair<QString, QByteArray> cases[] = {
        {directory.filePath(QStringLiteral("missing.wav")), QByteArray()},
        {make(QStringLiteral("empty.wav"), QByteArray()), QByteArray()},
        {make(QStringLiteral("klick.wav"), kNew), kNew},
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

// `OnPlay` must be called exactly once, with the `TWave` itself as sender, whether or not a sound
// is loaded. `Play` without a handler must not throw.
TEST(Wave, PlayTellsItsOwnerFirstEvenWithoutASound) {
    for (const QByteArray& image : {QByteArray(), kNew}) {
        SCOPED_TRACE(image.size());
        TWave wave;
        Fill(*wave.WaveData(), image);
        std::vector<QObject*> senders;
        wave.OnPlay = [&](QObject* sender) { senders.push_back(sender); };
        wave.Play();
        EXPECT_EQ(senders, std::vector<QObject*>{&wave});
    }
    TWave silent;
    EXPECT_NO_THROW(silent.Play()) << "playing without a handler";
}

TEST(Wave, SetWaveDataMakesACopyOfItsOwn) {
    TWave source;
    Fill(*source.WaveData(), kNew);
    TWave copy;
    // `SetWaveData` copies into the component's own `TWaveData`. The pointers differ, and clearing
    // the source leaves the copy intact.
    copy.SetWaveData(source.WaveData());
    EXPECT_NE(copy.WaveData(), source.WaveData());
    source.WaveData()->Clear();
    EXPECT_EQ(copy.WaveData()->Image(), kNew);

    // Passing `nullptr` empties the held sound.
    copy.SetWaveData(nullptr);
    EXPECT_TRUE(copy.WaveData()->IsEmpty());
}

} // namespace
