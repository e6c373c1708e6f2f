#pragma once

#include <QString>

class QWidget;

// The help document and the home page, as the main window's help and web
// commands and the About dialog open them. 'programFolder' is the folder of the
// running program (QCoreApplication::applicationDirPath()), taken afresh at each
// call so that the files are looked for where the program is now.

// Opens programFolder/Help.pdf in the desktop's PDF viewer; when it is missing,
// says so in a warning box over 'owner', and when nothing opens it, in the error
// box over 'owner', shown without waiting once the opener has failed (see
// DesktopOpener): over a modal owner, the box takes its clicks.
void OpenHelpDocument(QWidget *owner, const QString &programFolder);

// Starts programFolder/WebBrowser.exe without arguments when it is there;
// otherwise opens the address of section "WEB", key "Home" of the settings file
// (DefaultHomePage when absent) in the desktop's browser, or, for an address
// that is not a web page, says in a warning box over 'owner' why it is not opened;
// an address that no browser takes is reported the same way.
void OpenHomePage(QWidget *owner, const QString &programFolder);
