#include "mainwindow/ProgramFiles.h"

#include "settings/SaveFile.h"
#include "settings/ValueText.h"
#include "platform/desktop/UserConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

QString ProgramFolder;
QString SettingsPath;
std::unique_ptr<IniFile> SettingsFile;
QString SettingsNotice;
QString SettingsError;

namespace {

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

// The same, once the clock has run on a file of its own in its place.
QString UnreadableError(const QString &path, const QString &own)
{
    return QStringLiteral("Soubor s nastavením %1 nelze přečíst. Hodiny běží s nastavením ze souboru %2 "
                          "a do souboru %1 nic nezapíší.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(own));
}

// The user's own copy of a settings file that cannot be written; made once,
// from then on the user's file is the one in use. It is a new file of the
// user's, whatever the mode of the one it copies (a read-only one would make
// every save fail). Only a regular file is copied: copying a FIFO would wait
// for a writer. One that cannot be read is named at every start while it stays
// so, with the file the clock runs on instead once there is one.
bool CopyToOwnFile(const QString &from, const QString &to)
{
    if (!QFileInfo::exists(from))
        return false;
    const bool copied = QFileInfo::exists(to);
    QFile source(from);
    if (!IniFile(from).Readable() || (!copied && !source.open(QIODevice::ReadOnly))) {
        SettingsError = copied ? UnreadableError(from, to) : UnreadableError(from);
        return false;
    }
    return !copied && SaveWholeFile(to, source.readAll());
}

// Beside the program where it may be written (portable use); otherwise, as for
// an installed program, in the user's configuration folder.
QString ChooseSettingsPath(const QString &programFolder)
{
    const QString beside = programFolder + SettingsFileName;
    if (CanBeWritten(beside))
        return beside;
    const QString folder = UserConfigFolder();
    QDir().mkpath(folder);
    const QString own = folder + QLatin1Char('/') + SettingsFileName;
    if (CopyToOwnFile(beside, own))
        SettingsNotice = QStringLiteral("Do souboru s nastavením %1 nelze zapisovat. Nastavení se odteď ukládá "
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

// Only one clock runs on a settings file, so once this one is that clock, no
// save of it is under way.
void RemoveLeftoverSaves()
{
    RemoveUnfinishedSaves(SettingsPath);
}
