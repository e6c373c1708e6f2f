#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser and PDF viewer: while it lives, every
// address that QDesktopServices::openUrl is given for the web or a local file
// is recorded here instead of being opened.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const QString &scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }

    ~UrlRecorder() override
    {
        for (const QString &scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    inline static const QStringList Schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                               QStringLiteral("file")};
};
