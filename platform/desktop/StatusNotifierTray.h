#pragma once

// Whether the desktop's tray takes icons as StatusNotifier items over D-Bus (its
// watcher has a host), which is then how Qt shows ours, rather than as X windows
// embedded in the tray. Such a tray reports a click as an activation and knows no
// double click. Known from the first call on, which is to come as the tray icon
// is first shown.
bool StatusNotifierTrayPresent();
