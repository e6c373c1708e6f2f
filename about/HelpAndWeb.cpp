#include "about/HelpAndWeb.h"

#include "about/WebAddress.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/toolkit/ModalDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace {

// The texts come from the program or, for a refused address, partly from the
// settings file: shown as plain text, so that markup in the file stays text.
void ShowWarning(QWidget *owner, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    ExecModalTo(box, owner);
}

} // namespace

void OpenHelpDocument(QWidget *owner, const QString &programFolder)
{
    const QString helpPath = QDir(programFolder).filePath(QStringLiteral("Help.pdf"));
    if (!QFileInfo::exists(helpPath)) {
        ShowWarning(owner, QStringLiteral("Nápověda"), QStringLiteral("Soubor Help.pdf nebyl nalezen."));
        return;
    }
    DesktopOpener::Open(QUrl::fromLocalFile(helpPath), [helpPath, owner = QPointer<QWidget>(owner)] {
        OpenErrorBox(QStringLiteral("Nápovědu %1 se nepodařilo otevřít: v systému není program, který by ji ukázal")
                         .arg(QDir::toNativeSeparators(helpPath)),
                     owner);
    });
}

void OpenHomePage(QWidget *owner, const QString &programFolder)
{
    const QString browserPath = QDir(programFolder).filePath(QStringLiteral("WebBrowser.exe"));
    if (QFileInfo::exists(browserPath)) {
        // Started directly, never through a shell, and given no address.
        QProcess::startDetached(browserPath, {});
        return;
    }
    const QString address = SettingsFile->ReadString(QStringLiteral("WEB"), QStringLiteral("Home"), DefaultHomePage);
    const WebAddress home = CheckWebAddress(address);
    if (!home.accepted()) {
        ShowWarning(owner, QStringLiteral("Web"), home.refusal);
        return;
    }
    DesktopOpener::Open(home.url, [url = home.url, owner = QPointer<QWidget>(owner)] {
        OpenErrorBox(QStringLiteral("Adresu %1 se nepodařilo otevřít: žádný prohlížeč ji nepřevzal").arg(url.toString()),
                     owner);
    });
}
