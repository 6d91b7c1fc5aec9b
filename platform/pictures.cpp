#include "pictures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The file that shows fileName on the screens at hand.
QString PictureFile(const QString& fileName) {
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(fileName);
        const QString sharp = info.path() + QLatin1Char('/') + info.completeBaseName() +
                              QStringLiteral("@2x.") + info.suffix();
        if (QFileInfo::exists(sharp)) return sharp;
    }
    return fileName;
}

// Pictures being decoded on the side, and those done.
class TPreload {
public:
    // On the thread that shows the pictures, as Take() and End().
    void Start(const QStringList& fileNames) {
        Join(); // an earlier list is done first
        QStringList names, files;
        {
            std::lock_guard lock(mutex);
            for (const QString& name : fileNames) {
                if (shown.contains(name) || decoded.contains(name) || pending.contains(name))
                    continue;
                pending.insert(name);
                names.append(name);
                files.append(PictureFile(name));
            }
        }
        if (names.isEmpty()) return;
        worker = std::thread([this, names, files] {
            for (qsizetype i = 0; i < names.size(); ++i) {
                QImageReader reader(files.at(i));
                QImage image = reader.read(); // an @2x file gets its ratio by the name
                // Already in the form a pixmap keeps on an ordinary screen, so
                // that turning it into one costs the window nothing.
                if (!image.isNull())
                    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
                std::lock_guard lock(mutex);
                decoded.insert(names.at(i), std::move(image));
                pending.remove(names.at(i));
                ready.notify_all();
            }
        });
        if (!endRegistered) {
            // Done before the plugins that read the pictures are unloaded, and
            // the pictures let go while the application still exists.
            endRegistered = true;
            qAddPostRoutine([] { Instance().End(); });
        }
    }

    // The picture decoded on the side, waiting for it if it is on its way.
    std::optional<QImage> Take(const QString& fileName) {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return !pending.contains(fileName); });
        const auto found = decoded.find(fileName);
        if (found == decoded.end()) return std::nullopt;
        QImage image = std::move(*found);
        decoded.erase(found);
        return image;
    }

    void End() {
        Join();
        decoded.clear();
        shown.clear();
        endRegistered = false;
    }

    // Every control that asks for a preloaded picture shows the same one.
    QHash<QString, QPixmap> shown;

    ~TPreload() { Join(); }

    static TPreload& Instance() {
        static TPreload preload;
        return preload;
    }

private:
    void Join() {
        if (worker.joinable()) worker.join();
    }

    bool endRegistered = false;
    std::mutex mutex;
    std::condition_variable ready;
    QSet<QString> pending;
    QHash<QString, QImage> decoded;
    std::thread worker;
};

} // namespace

QStringList ResourcePictures(const QString& folder) {
    QStringList pictures;
    QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString picture = found.next();
        if (!QFileInfo(picture).completeBaseName().endsWith(QStringLiteral("@2x")))
            pictures.append(picture);
    }
    pictures.sort();
    return pictures;
}

void PreloadPictures(const QStringList& fileNames) {
    TPreload::Instance().Start(fileNames);
}

QPixmap Picture(const QString& fileName) {
    TPreload& preload = TPreload::Instance();
    if (const auto known = preload.shown.constFind(fileName); known != preload.shown.cend())
        return *known;
    if (std::optional<QImage> image = preload.Take(fileName); image && !image->isNull())
        return preload.shown[fileName] = QPixmap::fromImage(std::move(*image));
    const QString file = PictureFile(fileName);
    QPixmap pixmap(file);
    if (pixmap.isNull() && file != fileName) pixmap = QPixmap(fileName);
    return pixmap;
}
