#include "platform/toolkit/ModalDialog.h"

#include <QDialog>
#include <QWindow>

int ExecModalTo(QDialog &dialog, QWidget *owner)
{
    dialog.setWindowModality(Qt::WindowModal);
    // A dialog with a parent widget has its window as transient parent already.
    QWindow *ownerWindow = owner ? owner->window()->windowHandle() : nullptr;
    if (ownerWindow && !dialog.parentWidget()) {
        dialog.createWinId();
        dialog.windowHandle()->setTransientParent(ownerWindow);
    }
    return dialog.exec();
}
