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

    // Whether the entry will start this program: its Exec leads here by a path
    // that autostart runners take, and it has not been switched off, as desktops'
    // own settings do (Hidden=true, X-GNOME-Autostart-enabled=false).
    bool IsOn() const;
    // Each writes the entry whole or not at all; AppError naming <path>
    // when refused. An entry the user has edited keeps every line but those the
    // switch owns: on sets Exec and drops the switches off, off sets Hidden=true.
    // Off deletes only an entry exactly as the clock writes it.
    void SwitchOn() const;
    void SwitchOff() const;

private:
    // The entry's Exec value: "tikotron" where that name on the PATH is this
    // program, else the program's path; where runners would refuse that path,
    // a symbolic link to the program in $XDG_DATA_HOME/tikotron/ (made here).
    QString Command() const;

    QString m_program;
};
