#include "pictures.h"

#include "platform/logging.h"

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
#include <system_error>
#include <thread>

namespace {

bool DenseScreen() {
    return qApp && qApp->devicePixelRatio() > 1.0;
}

// The file that shows fileName: on a dense screen its @2x file where there is one.
QString PictureFile(const QString& fileName, bool dense) {
    if (dense) {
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
    // On the thread that shows the pictures, as Take() and End(): a folder of
    // pictures, which the second thread lists and goes through.
    void Start(const QString& folder) {
        Join(); // an earlier list is done first
        const bool dense = DenseScreen();
        {
            std::lock_guard lock(mutex);
            folderInHand = folder + QLatin1Char('/');
        }
        try {
            worker = std::thread([this, folder, dense] {
                try {
                    Decode(ResourcePictures(folder), dense);
                } catch (...) {
                    Abandon(); // Picture() loads what is left itself
                }
            });
        } catch (const std::system_error&) {
            Abandon(); // no second thread to be had: Picture() loads them itself
            return;
        }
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
        ready.wait(lock, [&] {
            return !pending.contains(fileName) &&
                   (folderInHand.isEmpty() || !fileName.startsWith(folderInHand));
        });
        const auto found = decoded.find(fileName);
        if (found == decoded.end()) return std::nullopt;
        QImage image = std::move(*found);
        decoded.erase(found);
        taken.insert(fileName);
        return image;
    }

    void End() {
        Join();
        decoded.clear();
        taken.clear();
        shown.clear();
        endRegistered = false;
    }

    ~TPreload() { Join(); }

    // Every control that asks for a preloaded picture shows the same one.
    QHash<QString, QPixmap> shown;

    static TPreload& Instance() {
        static TPreload preload;
        return preload;
    }

private:
    // On the second thread.
    void Decode(const QStringList& names, bool dense) {
        {
            std::lock_guard lock(mutex);
            for (const QString& name : names)
                if (!taken.contains(name) && !decoded.contains(name)) pending.insert(name);
            folderInHand.clear();
            ready.notify_all();
        }
        for (const QString& name : names) {
            {
                std::lock_guard lock(mutex);
                if (!pending.contains(name)) continue; // taken or done already
            }
            QImageReader reader(PictureFile(name, dense));
            QImage image = reader.read(); // an @2x file gets its ratio by the name
            // Already in the form a pixmap keeps on an ordinary screen, so
            // that turning it into one costs the window nothing.
            if (!image.isNull())
                image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
            std::lock_guard lock(mutex);
            if (pending.remove(name)) decoded.insert(name, std::move(image));
            ready.notify_all();
        }
    }

    // Nothing more comes from the side: whoever waits loads the picture itself.
    void Abandon() {
        std::lock_guard lock(mutex);
        pending.clear();
        folderInHand.clear();
        ready.notify_all();
    }

    void Join() {
        if (worker.joinable()) worker.join();
    }

    bool endRegistered = false;
    std::mutex mutex;
    std::condition_variable ready;
    QString folderInHand; // its pictures not yet listed: all of them count as on their way
    QSet<QString> pending;
    QHash<QString, QImage> decoded;
    QSet<QString> taken; // handed to Picture(), which keeps them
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

void PreloadPictureFolder(const QString& folder) {
    TPreload::Instance().Start(folder);
}

QPixmap Picture(const QString& fileName) {
    TPreload& preload = TPreload::Instance();
    if (const auto known = preload.shown.constFind(fileName); known != preload.shown.cend())
        return *known;
    if (std::optional<QImage> image = preload.Take(fileName); image && !image->isNull())
        return preload.shown[fileName] = QPixmap::fromImage(std::move(*image));
    const QString file = PictureFile(fileName, DenseScreen());
    QPixmap pixmap(file);
    if (pixmap.isNull() && file != fileName) pixmap = QPixmap(fileName);
    if (pixmap.isNull()) qCWarning(lcPictures) << "picture missing or unreadable:" << fileName;
    return pixmap;
}
