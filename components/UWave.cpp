#include "UWave.h"

#include "platform/soundoutput.h"

#include <QFile>
#include <QResource>
#include <QtEndian>
#include <algorithm>

TWaveData::TWaveData(QObject* parent) : QObject(parent) {}

TWaveData::~TWaveData() = default;

void TWaveData::Clear() {
    image.reset();
}

void TWaveData::SetData(qint32 size, const void* buffer) {
    Clear();
    if (size > 0 && buffer)
        image = std::make_shared<const QByteArray>(static_cast<const char*>(buffer), size);
}

bool TWaveData::IsEmpty() const {
    return !image;
}

qint32 TWaveData::Size() const {
    return image ? static_cast<qint32>(image->size()) : 0;
}

QByteArray TWaveData::Image() const {
    return image ? *image : QByteArray();
}

void TWaveData::Assign(const QObject* source) {
    if (!source) {
        Clear();
        return;
    }
    if (source == this) return;
    if (const auto* other = qobject_cast<const TWaveData*>(source)) {
        // Images are immutable once made, so sharing one is a full copy in effect.
        image = other->image;
        return;
    }
    throw EConvertError(tr("%1 kann nicht zu %2 zugewiesen werden")
                            .arg(QString::fromLatin1(source->metaObject()->className()),
                                 QString::fromLatin1(metaObject()->className()))
                            .toStdString());
}

void TWaveData::ReadData(QIODevice& stream) {
    Clear();
    char header[4];
    if (stream.read(header, 4) != 4) return;
    const qint32 size = qFromLittleEndian<qint32>(header);
    if (size <= 0) return;
    // A damaged count must not make us reserve gigabytes for bytes that are not
    // there: refuse it at once where the stream knows its end, and elsewhere
    // take the bytes in pieces as they come.
    const auto shortRead = [] {
        return EInOutError(tr("Lesefehler: der Klang ist unvollständig").toStdString());
    };
    if (!stream.isSequential() && size > stream.bytesAvailable()) throw shortRead();
    constexpr qint64 kPiece = 1 << 20;
    QByteArray bytes;
    while (bytes.size() < size) {
        const QByteArray piece = stream.read(std::min<qint64>(size - bytes.size(), kPiece));
        if (piece.isEmpty()) throw shortRead();
        bytes.append(piece);
    }
    image = std::make_shared<const QByteArray>(std::move(bytes));
}

void TWaveData::WriteData(QIODevice& stream) const {
    if (!image) return;
    char header[4];
    qToLittleEndian<qint32>(static_cast<qint32>(image->size()), header);
    stream.write(header, 4);
    stream.write(*image);
}

void TWaveData::LoadFromFile(const QString& fileName) {
    Clear();
    // A sound compiled into the program stays where it is: its bytes are read
    // from the program's image when it first plays, not copied at start-up.
    if (fileName.startsWith(QLatin1Char(':'))) {
        const QResource resource(fileName);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
            if (resource.size() > 0)
                image = std::make_shared<const QByteArray>(QByteArray::fromRawData(
                    reinterpret_cast<const char*>(resource.data()), resource.size()));
            return;
        }
    }
    QFile file(fileName);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) throw EInOutError(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw EInOutError(file.errorString().toStdString());
    if (!bytes.isEmpty()) image = std::make_shared<const QByteArray>(bytes);
}

void TWaveData::Play() const {
    if (image) PlayWaveImage(image);
}

TWave::TWave(QObject* owner) : QObject(owner), waveData(new TWaveData(this)) {}

TWave::~TWave() = default;

void TWave::SetWaveData(const TWaveData* value) {
    waveData->Assign(value);
}

void TWave::Play() {
    if (OnPlay) OnPlay(this);
    waveData->Play();
}
