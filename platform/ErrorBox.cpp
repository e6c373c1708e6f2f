#include "platform/ErrorBox.h"

#include "platform/AppError.h"
#include "platform/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString &message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    // Messages quote values from the settings file and the user: never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowException(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        ShowErrorBox(appError->message());
    else
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
}
