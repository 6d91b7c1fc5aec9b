#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

// Takes the place of the browser and the mail program while it lives: every
// address the program hands to the system's opener ends up in `opened`.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    LinkCatcher() {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~LinkCatcher() override {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    LinkCatcher(const LinkCatcher&) = delete;
    LinkCatcher& operator=(const LinkCatcher&) = delete;

    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }

private:
    static constexpr const char* Schemes[] = {"http", "https", "mailto", "file"};
};
