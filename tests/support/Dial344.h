#pragma once

#include "mainwindow/ClockState.h"

// The dial of a main window 344 pixels wide, with the settings' default dot,
// font and numeral-ring sizes and hour hand three quarters long.
inline TClockState Dial344()
{
    TClockState s;
    s.CenterX = 167;
    s.CenterY = 160;
    s.Radius = 137;
    s.VelikostKol = 5;
    s.FontSize = 16;
    s.PozicePisma = 40;
    s.DelkaHod = 0.75;
    s.DelkaMin = 1.0;
    s.DelkaSec = 1.0;
    return s;
}
