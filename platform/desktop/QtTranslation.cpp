/*
 * Loads qtbase_cs from Qt's translations folder and installs it application-wide.
 */
#include "platform/desktop/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtCzechTexts()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    // The application, as its parent, would otherwise keep the unused translator.
    delete translator;
    return false;
}
