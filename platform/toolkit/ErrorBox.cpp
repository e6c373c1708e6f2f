/*
 * Shows messages in boxes that either wait for their answer or stay open beside the other windows,
 * and turns exceptions into such messages. NewMessageBox builds each box; ShowErrorBox then runs
 * it modally and owns it, while OpenBox shows it and leaves it to delete itself.
 */
#include "platform/toolkit/ErrorBox.h"

#include "platform/toolkit/AppError.h"
#include "platform/toolkit/ApplicationTitle.h"
#include "platform/toolkit/ModalDialog.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

QMessageBox *NewMessageBox(const QString &message, QWidget *parent, QMessageBox::Icon icon = QMessageBox::Critical)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    auto *box = new QMessageBox(icon, ApplicationTitle, text, QMessageBox::Ok, parent);
    // Messages quote values from the settings file and the user: never markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void OpenBox(QMessageBox *box)
{
    // Nobody keeps a pointer to the box, so closing it has to free it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    KeepOnScreen(*box);
    box->show();
}

QString MessageOf(const std::exception &error)
{
    // An AppError hands over its QString directly; other exceptions offer only bytes, read in the
    // local encoding.
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

void ShowErrorBox(const QString &message)
{
    std::unique_ptr<QMessageBox> box(NewMessageBox(message, QApplication::activeWindow()));
    ExecModalTo(*box, box->parentWidget());
}

void OpenErrorBox(const QString &message, QWidget *parent)
{
    OpenBox(NewMessageBox(message, parent));
}

void OpenInformationBox(const QString &message, QWidget *parent)
{
    OpenBox(NewMessageBox(message, parent, QMessageBox::Information));
}

void OpenQuestionBox(const QString &message, QWidget *parent, std::function<void()> yes)
{
    QMessageBox *box = NewMessageBox(message, parent, QMessageBox::Question);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter pressed without reading must not run the action.
    box->setDefaultButton(QMessageBox::No);
    // Yes emits accepted, No or closing does not. RunHandler keeps an exception of 'yes' from
    // passing through Qt's signal delivery.
    QObject::connect(box, &QMessageBox::accepted, box, [yes = std::move(yes)] { RunHandler(yes); });
    OpenBox(box);
}

void ShowException(const std::exception &error)
{
    ShowErrorBox(MessageOf(error));
}

void PrintException(const std::exception &error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(MessageOf(error)));
}
