#pragma once

#include "alarm/AlarmDays.h"
#include "platform/toolkit/ShortString.h"
#include "settings/Colors.h"

#include <cstdint>

// The one record of the clock's settings, geometry, last painted time and
// alarm state. Fields carry the names of the settings keys that fill them;
// Width, Height, Top and Left are the stored window geometry, not the live one.
struct TClockState
{
    int32_t CenterX = 0;
    int32_t CenterY = 0;
    int32_t Radius = 0;
    uint16_t TimeHour = 0;
    uint16_t TimeMin = 0;
    uint16_t TimeSec = 0;
    uint16_t TimeMSec = 0;
    uint16_t AlarmHod = 0;
    uint16_t AlarmMin = 0;
    uint16_t AlarmSec = 0;
    double DelkaSec = 0.0;
    double DelkaMin = 0.0;
    double DelkaHod = 0.0;
    int16_t Cifernik = 0;
    int16_t FontSize = 0;
    int16_t TloustkaHod = 0;
    int16_t TloustkaMin = 0;
    int16_t TloustkaSec = 0;
    int16_t Zdrimnout = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t Top = 0;
    int16_t Left = 0;
    int16_t PozicePisma = 0;
    AlarmDays AlarmDny;
    bool AlarmPov = false;
    bool AlarmPlay = false;
    bool Velikost = false;
    bool Pozice = false;
    bool Centrovat = false;
    ShortString Font;
    ShortString AlarmText;
    // Whole: a path cut short would ring another sound, or none.
    QString AlarmFile;
    TColor BarvaCif = 0;
    TColor BarvaHod = 0;
    TColor BarvaMin = 0;
    TColor BarvaSec = 0;
    int16_t VelikostKol = 1;
    // Device pixels per logical pixel of the centre, radius, pen widths and font,
    // dot and ring sizes: 1 in the clock's own state, which keeps logical units,
    // more in a copy that a scaled screen is drawn from.
    double PixelRatio = 1.0;
};

static_assert(sizeof(bool) == 1, "the alarm and window flags are one-byte booleans");

extern TClockState ClockState;
