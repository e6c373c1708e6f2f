#include "mainwindow/ProgramFiles.h"

#include "settings/ValueText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

QString ProgramFolder;
QString SettingsPath;
std::unique_ptr<IniFile> SettingsFile;

namespace {

const QString SettingsFileName = QStringLiteral("tikotron.ini");

// Beside the program where it may be written or already is (portable use);
// otherwise, as for an installed program, in the user's configuration folder.
QString ChooseSettingsPath(const QString &programFolder)
{
    const QString beside = programFolder + SettingsFileName;
    if (QFileInfo::exists(beside) || QFileInfo(programFolder).isWritable())
        return beside;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + SettingsFileName;
}

} // namespace

void InitProgramFiles(const QString &programFilePath)
{
    ProgramFolder = QFileInfo(programFilePath).absolutePath();
    if (!ProgramFolder.endsWith(QLatin1Char('/')))
        ProgramFolder += QLatin1Char('/');
    SettingsPath = ChooseSettingsPath(ProgramFolder);
    SettingsFile = std::make_unique<IniFile>(SettingsPath);
    TakeDecimalSeparatorFrom(QLocale::system());
}

// A save writes "tikotron.ini.XXXXXX" beside the file and renames it over the
// file; a kill in between leaves it there. Only one clock runs on a settings
// file, so once this one is that clock, none of them is in use.
void RemoveLeftoverSaves()
{
    const QFileInfo settings(SettingsPath);
    QDir folder = settings.dir();
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(QRegularExpression::escape(settings.fileName())
                                                                          + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch())
            folder.remove(name);
    }
}
