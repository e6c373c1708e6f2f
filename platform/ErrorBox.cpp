/*
 * Reports a failure either in a modal critical box or as one line on stderr; both exception routes
 * take their text from MessageOf.
 */
#include "platform/ErrorBox.h"

#include "platform/AppError.h"
#include "platform/ApplicationTitle.h"
#include "platform/ModalDialog.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

void ShowErrorBox(const QString &message)
{
    QString text = message;
    // An empty message fails this test too and is shown as a single ".".
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    // Messages quote values from the settings file and the user: never markup.
    box.setTextFormat(Qt::PlainText);
    ExecModalTo(box, box.parentWidget());
}

namespace {

QString MessageOf(const std::exception &error)
{
    // Only what() needs decoding from the locale's bytes; an AppError's message is returned
    // without that step.
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

void ShowException(const std::exception &error)
{
    ShowErrorBox(MessageOf(error));
}

void PrintException(const std::exception &error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(MessageOf(error)));
}
