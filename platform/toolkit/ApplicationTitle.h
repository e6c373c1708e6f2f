#pragma once

#include <QString>

// The text of the taskbar button and the caption of the error boxes.
inline const QString ApplicationTitle = QStringLiteral("Tikotron");
