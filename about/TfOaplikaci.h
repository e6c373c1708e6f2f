#pragma once

#include <QDialog>

// The About dialog.
class TfOaplikaci : public QDialog
{
    Q_OBJECT

public:
    TfOaplikaci();
};
