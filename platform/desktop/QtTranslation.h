#pragma once

// Installs Qt's own Czech texts (dialog buttons, the file chooser), so that
// they speak the program's language. Without Debian's translations installed
// they stay English; tells whether they were installed.
bool InstallQtCzechTexts();
