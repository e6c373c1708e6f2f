#pragma once

#include <QString>

// The user's own folder of the clock's files (~/.config/tikotron): its settings
// when they cannot live beside the program, and its single instance's socket
// where there is no runtime folder. It keeps the program's lower-case name,
// whatever name the desktop is shown.
QString UserConfigFolder();
