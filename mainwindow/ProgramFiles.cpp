#include "mainwindow/ProgramFiles.h"

#include "settings/ValueText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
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

    const QString point = QLocale::system().decimalPoint();
    DecimalSeparator = point.size() == 1 ? point.front() : QLatin1Char('.');
}
