#pragma once

#include "mainwindow/TfCifernik1.h"
#include "ProgramFolder.h"

#include <QStringList>

#include <memory>

// A main window on a new program folder whose settings file holds 'settings'
// (none when empty): it has read them and is shown, perhaps not yet exposed.
inline std::unique_ptr<TfCifernik1> ShownMainWindow(std::unique_ptr<TestProgramFolder> &folder,
                                                    const QStringList &settings)
{
    folder = std::make_unique<TestProgramFolder>();
    if (!settings.isEmpty())
        folder->writeSettings(settings);
    auto window = std::make_unique<TfCifernik1>();
    window->Nakresli_Hodiny();
    window->show();
    return window;
}
