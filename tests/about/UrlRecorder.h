#pragma once

#include "platform/desktop/DesktopOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>

// Stands in for the desktop's opener of files and addresses: while it lives,
// "xdg-open" is a script of its own, first on the PATH, that records the file
// or address it is given and then behaves as asked.
class UrlRecorder
{
public:
    enum Opener {
        Opens,        // ends at once, having opened it
        Fails,        // ends at once with an error, as when no program takes it
        KeepsRunning, // runs the viewer until the viewer ends
        Missing,      // there is no opener at all
    };

    explicit UrlRecorder(Opener opener = Opens) : m_path(qgetenv("PATH"))
    {
        if (opener != Missing)
            writeOpener(opener);
        // Without the rest of the PATH, no opener of the system's is found either.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + (opener == Missing ? QByteArray() : ":" + m_path));
    }

    ~UrlRecorder()
    {
        QFile pid(pidPath());
        bool known = false;
        const qint64 viewer = pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong(&known) : 0;
        if (known)
            ::kill(pid_t(viewer), SIGTERM); // the stand-in viewer this recorder started
        (void)QTest::qWaitFor([] { return DesktopOpener::Running() == 0; }, 20000);
        qputenv("PATH", m_path);
    }

    // What the openers were handed, once every opener started has ended.
    QList<QUrl> opened() const
    {
        if (!QTest::qWaitFor([] { return DesktopOpener::Running() == 0; }, 20000))
            QTest::qFail("an opener still runs", __FILE__, __LINE__);
        return recorded();
    }

    // What the openers were handed so far.
    QList<QUrl> recorded() const
    {
        QFile file(recordPath());
        QList<QUrl> urls;
        if (!file.open(QIODevice::ReadOnly))
            return urls;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QString target = QString::fromUtf8(line);
            if (!target.isEmpty())
                urls << (target.startsWith(u'/') ? QUrl::fromLocalFile(target) : QUrl(target));
        }
        return urls;
    }

private:
    QString recordPath() const { return m_dir.filePath(QStringLiteral("opened.txt")); }
    QString pidPath() const { return m_dir.filePath(QStringLiteral("viewer.pid")); }

    void writeOpener(Opener opener) const
    {
        // The viewer's number first: once the record is there, so is the number.
        QByteArray script = "#!/bin/sh\n";
        if (opener == KeepsRunning)
            script += "echo $$ > '" + QFile::encodeName(pidPath()) + "'\n";
        script += "printf '%s\\n' \"$1\" >> '" + QFile::encodeName(recordPath()) + "'\n";
        if (opener == Fails)
            script += "exit 3\n";
        if (opener == KeepsRunning)
            script += "exec /bin/sleep 600\n";
        QFile file(m_dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
