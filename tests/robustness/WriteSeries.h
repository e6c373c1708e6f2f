#pragma once

#include <QString>

// A long series of writes whose every step leaves a file that the step number
// alone determines: write i sets Key<i mod 8> to a text that starts with i and
// whose length varies, so a file cut short or mixed from two steps shows.
namespace WriteSeries {

constexpr int Keys = 8;

inline QString key(int step)
{
    return QStringLiteral("Key%1").arg(step % Keys);
}

inline QString value(int step)
{
    return QString::number(step) + u';' + QString(QChar(u'a' + step % 26)).repeated(300 + step % 97);
}

} // namespace WriteSeries
