#pragma once

class QDialog;
class QWidget;

// Runs 'dialog' modal to the window of 'owner' alone. Qt's default, modal to
// the whole program, would also block the alarm dialog, a window of its own, so
// that a ring could not be answered until the other dialog was closed.
int ExecModalTo(QDialog &dialog, QWidget *owner);
