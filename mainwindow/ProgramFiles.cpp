#include "mainwindow/ProgramFiles.h"

#include "mainwindow/ClockState.h"
#include "settings/ValueText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QString ProgramFolder;
QString SettingsPath;
std::unique_ptr<IniFile> SettingsFile;

void InitProgramFiles(const QString &programFilePath)
{
    ProgramFolder = QFileInfo(programFilePath).absolutePath();
    if (!ProgramFolder.endsWith(QLatin1Char('/')))
        ProgramFolder += QLatin1Char('/');
    SettingsPath = ProgramFolder + QStringLiteral("tikotron.ini");
    SettingsFile = std::make_unique<IniFile>(SettingsPath);

    const QString point = QLocale::system().decimalPoint();
    DecimalSeparator = point.size() == 1 ? point.front() : QLatin1Char('.');
}
