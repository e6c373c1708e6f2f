#pragma once

#include "settings/Colors.h"
#include "settings/SettingsKeys.h"

#include <QString>

// The colour stored under the colour key, as both settings
// readers take it. A text that is no colour yields the default, so one bad
// value costs only its own key; its error is shown the first time the file is
// seen holding it, not at every read.
TColor ReadColorSetting(const SettingsKey &key);

// Shows the error of a bad value of the key the first time the file is seen
// holding it, not at every read, in a box that holds nothing.
void ReportBadSetting(const QString &key, const QString &text, const QString &message);
