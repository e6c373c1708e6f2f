#pragma once

#include "settings/IniFile.h"

#include <QString>
#include <memory>

// The folder of the running program, with its trailing separator.
extern QString ProgramFolder;
// "tikotron.ini" beside the program, or in the user's configuration folder
// when the one beside the program cannot be written.
extern QString SettingsPath;
// The one handle on the settings file; created before any window exists.
extern std::unique_ptr<IniFile> SettingsFile;
// What the user is told once about where the settings went, when the file
// beside the program could not be written and the user's own copy was just made;
// empty otherwise.
extern QString SettingsNotice;
// The error about a settings file that exists but cannot be read (no
// permission, not a regular file), naming it, at every start while it stays
// so; empty otherwise. The clock then runs on its defaults, or on the user's
// own file once it has made one, and never writes over that file.
extern QString SettingsError;

// Forms the paths from the running program's file and creates SettingsFile on
// them; neither opens nor creates the file. Also takes the process's decimal
// separator from the user's locale.
void InitProgramFiles(const QString &programFilePath);

// Removes the new files that interrupted saves left beside SettingsPath, and
// nothing else (a "tikotron.ini.backup" of the user's stays). Only for the
// one clock that runs on that settings file.
void RemoveLeftoverSaves();
