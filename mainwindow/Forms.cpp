/*
 * Defines the form pointers, null until set, which is why closeEvent tests fAlarm first.
 */
#include "mainwindow/Forms.h"

TfCifernik1 *fCifernik1 = nullptr;
TfOaplikaci *fOaplikaci = nullptr;
TfNastaveni *fNastaveni = nullptr;
TfAlarm *fAlarm = nullptr;
