#include "pictures.h"

#include <QFileInfo>
#include <QGuiApplication>

QPixmap Picture(const QString& fileName) {
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(fileName);
        const QString sharp = info.path() + QLatin1Char('/') + info.completeBaseName() +
                              QStringLiteral("@2x.") + info.suffix();
        QPixmap pixmap;
        // The reader gives an @2x file its device pixel ratio of 2 by the name.
        if (QFileInfo::exists(sharp) && pixmap.load(sharp)) return pixmap;
    }
    return QPixmap(fileName);
}
