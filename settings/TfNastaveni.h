#pragma once

#include <QDialog>

// The settings dialog.
class TfNastaveni : public QDialog
{
    Q_OBJECT

public:
    TfNastaveni();
};
