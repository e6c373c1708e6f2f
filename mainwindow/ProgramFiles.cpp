#include "mainwindow/ProgramFiles.h"

#include "settings/ValueText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>

QString ProgramFolder;
QString SettingsPath;
std::unique_ptr<IniFile> SettingsFile;
QString SettingsNotice;
QString SettingsError;

namespace {

// An interrupted save leaves its temporary file: the settings file's name, a
// dot and six ASCII letters or digits.
bool IsLeftoverSave(const QString &name, const QString &settingsName)
{
    constexpr qsizetype Suffix = 6;
    if (name.size() != settingsName.size() + 1 + Suffix || !name.startsWith(settingsName + u'.'))
        return false;
    return std::all_of(name.cend() - Suffix, name.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

const QString SettingsFileName = QStringLiteral("tikotron.ini");

// A save writes a new file beside the old one and renames it over it: the
// folder must take a new file, and an existing file must allow writing.
bool CanBeWritten(const QString &path)
{
    const QFileInfo file(path);
    return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || IniFile(path).Writable());
}

QString UnreadableError(const QString &path)
{
    return QStringLiteral("Soubor s nastavením %1 nelze přečíst. Hodiny běží s výchozím nastavením "
                          "a do souboru nic nezapíší.")
        .arg(QDir::toNativeSeparators(path));
}

// The user's own copy of a settings file that cannot be written; made once,
// from then on the user's file is the one in use. Only a regular file is
// copied: copying a FIFO would wait for a writer.
bool CopyToOwnFile(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) || !QFileInfo::exists(from))
        return false;
    if (!IniFile(from).Readable()) {
        SettingsError = UnreadableError(from);
        return false;
    }
    return QFile::copy(from, to);
}

// Beside the program where it may be written (portable use); otherwise, as for
// an installed program, in the user's configuration folder.
QString ChooseSettingsPath(const QString &programFolder)
{
    const QString beside = programFolder + SettingsFileName;
    if (CanBeWritten(beside))
        return beside;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    const QString own = folder + QLatin1Char('/') + SettingsFileName;
    if (CopyToOwnFile(beside, own))
        SettingsNotice = QStringLiteral("Do souboru s nastavením %1 nelze zapisovat. Nastavení se od teď ukládá "
                                        "do souboru %2, který začíná jako jeho kopie.")
                             .arg(QDir::toNativeSeparators(beside), QDir::toNativeSeparators(own));
    return own;
}

} // namespace

void InitProgramFiles(const QString &programFilePath)
{
    ProgramFolder = QFileInfo(programFilePath).absolutePath();
    if (!ProgramFolder.endsWith(QLatin1Char('/')))
        ProgramFolder += QLatin1Char('/');
    SettingsNotice.clear();
    SettingsError.clear();
    SettingsPath = ChooseSettingsPath(ProgramFolder);
    SettingsFile = std::make_unique<IniFile>(SettingsPath);
    if (!SettingsFile->Readable())
        SettingsError = UnreadableError(SettingsPath);
    TakeDecimalSeparatorFrom(QLocale::system());
}

// A save writes "tikotron.ini.XXXXXX" beside the file and renames it over the
// file; a kill in between leaves it there. Only one clock runs on a settings
// file, so once this one is that clock, none of them is in use.
void RemoveLeftoverSaves()
{
    const QFileInfo settings(SettingsPath);
    QDir folder = settings.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (IsLeftoverSave(name, settings.fileName()))
            folder.remove(name);
    }
}
