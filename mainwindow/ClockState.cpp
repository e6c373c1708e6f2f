/*
 * Stores the shared state, its settings at member defaults until Nakresli_Hodiny reads them.
 */
#include "mainwindow/ClockState.h"

TClockState ClockState;
