#include "settings/TfNastaveni.h"

TfNastaveni::TfNastaveni()
{
    setWindowTitle(QStringLiteral("Nastavení..."));
}
