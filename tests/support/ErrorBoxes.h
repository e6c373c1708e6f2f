#pragma once

#include <QApplication>
#include <QMessageBox>

// The message boxes open now, modal or not: a box shown without waiting for
// its answer is no modal widget for ModalAnswerer to find.
inline QList<QMessageBox *> ErrorBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            boxes << box;
    return boxes;
}

inline void CloseErrorBoxes()
{
    for (QMessageBox *box : ErrorBoxes())
        box->close();
}

// The texts of the message boxes open now, once those asked for so far have
// opened: a box that waits for nobody opens from the event loop.
inline QStringList OpenBoxTexts()
{
    QCoreApplication::processEvents();
    QStringList texts;
    for (const QMessageBox *box : ErrorBoxes())
        texts << box->text();
    return texts;
}
