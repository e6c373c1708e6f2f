#pragma once

#include "platform/toolkit/WorkArea.h"

class QDialog;
class QWidget;

// Runs 'dialog' modal to the window of 'owner' alone, kept on the screen. Qt's default, modal to
// the whole program, would also block the alarm dialog, a window of its own, so
// that a ring could not be answered until the other dialog was closed.
int ExecModalTo(QDialog &dialog, QWidget *owner);

// Brings a window of ours, frame and all, wholly into the work area of the
// screen it is on (FitIntoArea): smaller where it is larger and can shrink.
void FitOnScreen(QWidget &window, Fit fit);

// Keeps a window of ours on the screen from now on: fitted as it shows and as
// the program moves it, centred again as the program resizes it while it is
// shown (a line added to it). The user's own moves are left alone.
void KeepOnScreen(QWidget &window);
