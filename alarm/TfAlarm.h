#pragma once

#include <QDialog>

// The dialog a ringing alarm shows.
class TfAlarm : public QDialog
{
    Q_OBJECT

public:
    TfAlarm();
};
