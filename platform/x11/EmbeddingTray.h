#pragma once

// Whether an embedding tray (a notification area that takes icons as X windows,
// by the system tray protocol) runs on the program's X screen now: it owns the
// screen's tray selection. False off X11.
bool EmbeddingTrayPresent();
