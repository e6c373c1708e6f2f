#include "platform/ErrorBox.h"

#include "platform/AppError.h"
#include "platform/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

namespace {

QMessageBox *NewErrorBox(const QString &message, QWidget *parent)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    auto *box = new QMessageBox(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, parent);
    // Messages quote values from the settings file and the user: never markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

void ShowErrorBox(const QString &message)
{
    std::unique_ptr<QMessageBox> box(NewErrorBox(message, QApplication::activeWindow()));
    box->exec();
}

void OpenErrorBox(const QString &message, QWidget *parent)
{
    QMessageBox *box = NewErrorBox(message, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void ShowException(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        ShowErrorBox(appError->message());
    else
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
}
