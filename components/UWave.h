#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;

// Raised when an object cannot be assigned to another.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a file cannot be read.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One sound: a complete WAV image, held as a private copy and never examined.
class TWaveData : public QObject {
    Q_OBJECT

public:
    explicit TWaveData(QObject* parent = nullptr);
    ~TWaveData() override;

    void Clear();
    void SetData(qint32 size, const void* buffer);
    bool IsEmpty() const;
    qint32 Size() const;
    QByteArray Image() const;

    // Copies another TWaveData; nullptr empties, itself changes nothing, any
    // other kind of object raises EConvertError and leaves the sound as it was.
    virtual void Assign(const QObject* source);

    // The stored value of the "Data" property: a 32-bit little-endian byte
    // count followed by the image. Nothing is written for an empty sound.
    virtual void ReadData(QIODevice& stream);
    virtual void WriteData(QIODevice& stream) const;

    // Fills the sound from a file; a missing file gives an empty sound.
    virtual void LoadFromFile(const QString& fileName);

    // Starts the sound in the background; an empty sound plays nothing.
    virtual void Play() const;

private:
    std::shared_ptr<const QByteArray> image; // shared with the output while it plays
};

// A component that carries one sound and plays it from memory.
class TWave : public QObject {
    Q_OBJECT

public:
    explicit TWave(QObject* owner = nullptr);
    ~TWave() override;

    TWaveData* WaveData() const { return waveData; }
    void SetWaveData(const TWaveData* value);

    // Fired by Play before the sound starts, also for an empty sound.
    std::function<void(QObject* sender)> OnPlay;

    void Play();

private:
    TWaveData* waveData; // owned as a child
};
