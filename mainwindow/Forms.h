#pragma once

class TfCifernik1;
class TfOaplikaci;
class TfNastaveni;
class TfAlarm;

// The four forms, created by the entry in this order and kept until the end.
extern TfCifernik1 *fCifernik1;
extern TfOaplikaci *fOaplikaci;
extern TfNastaveni *fNastaveni;
extern TfAlarm *fAlarm;
