#pragma once

#include <QString>

// The clock's entry among the programs the desktop starts at login: a desktop
// entry in $XDG_CONFIG_HOME/autostart/ (by default ~/.config/autostart/).
class LoginStart
{
public:
    // 'program': the running program's file.
    explicit LoginStart(QString program);

    static QString EntryPath();

    // Whether the entry is there, starts this program and has not been switched
    // off, as desktops' own settings do (Hidden=true, X-GNOME-Autostart-enabled=false).
    bool IsOn() const;
    // Writes the entry whole or not at all; AppError "Unable to write to <path>" when refused.
    void SwitchOn() const;
    void SwitchOff() const;

    // The entry's Exec value: "tikotron" where that name on the PATH is this
    // program, else the program's path, quoted as desktop entries quote it.
    QString Command() const;

private:
    QString m_program;
};
