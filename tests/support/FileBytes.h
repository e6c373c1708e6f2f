#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Stands for a file that is not there, in place of its contents.
inline const QByteArray NoFile = "<no file>";

// A file's bytes, exactly as they lie on disk.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NoFile;
    return file.readAll();
}

// Writes the bytes as the whole file; a test that cannot fails there.
inline void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}
