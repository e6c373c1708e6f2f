#pragma once

#include "mainwindow/ClockState.h"
#include "mainwindow/ProgramFiles.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// A fresh program folder with its own settings file, and a clock state back at
// its start values.
class TestProgramFolder
{
public:
    TestProgramFolder()
    {
        InitProgramFiles(m_dir.filePath(QStringLiteral("tikotron")));
        ClockState = TClockState{};
    }

    QString path() const { return m_dir.path(); }

    // Writes the [NASTAVENI] section with the given lines, as a Windows program would.
    void writeSettings(const QStringList &lines) const
    {
        QStringEncoder encode("windows-1250");
        QByteArray bytes = "[NASTAVENI]\r\n";
        for (const QString &line : lines)
            bytes += QByteArray(encode(line)) + "\r\n";
        QFile file(SettingsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString value(const QString &key) const { return SettingsFile->ReadString("NASTAVENI", key, "<missing>"); }

private:
    QTemporaryDir m_dir;
};
