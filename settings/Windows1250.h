#pragma once

#include <QByteArray>
#include <QString>

// The settings file's code page. Our own table: Qt reaches Windows-1250 only
// through ICU, whose converter costs a starting clock some 9 ms and a megabyte.

QString FromWindows1250(QByteArrayView bytes);

// A character the code page lacks is stored as "?", as Windows' own conversion
// stores it.
QByteArray ToWindows1250(QStringView text);
