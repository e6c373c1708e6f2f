#include "about/TfOaplikaci.h"

TfOaplikaci::TfOaplikaci()
{
    setWindowTitle(QStringLiteral("O Aplikaci"));
}
