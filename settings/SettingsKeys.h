#pragma once

#include "settings/IniFile.h"

#include <QStringView>

#include <array>
#include <climits>
#include <cstdint>

// The one table of the keys of section NASTAVENI: each key's name, type,
// default, range and how each writer spells it. Readers and writers name keys
// only through these constants; SettingsSection reads them.

enum class KeyType { Boolean, Integer, Float, Text, Colour, Days };

// How a writer puts a key's value into the file, where it writes the key.
enum class Spelling {
    NotWritten, // does not write the key
    OneZero,    // "1" or "0"
    Decimal,   // the number in decimal: 7 gives "7"
    BoxText,   // the text of its control as it stands: the time box "07"
    ColourName // ColorToString of the colour: "clYellow", "0x00123456"
};

struct SettingsKey
{
    QStringView name;
    KeyType type;
    // What both readers pass when the key is missing, as the file would hold
    // it; empty where the reader supplies its own (the window's place and
    // size, the default sound path) or where empty is the default (no days).
    QStringView defaultText;
    // The range a reader brings a read value into, where it does.
    int32_t least = INT32_MIN;
    int32_t greatest = INT32_MAX;
    bool mainReads = true;   // Nakresli_Hodiny
    bool dialogReads = true; // ini_Load
    Spelling byUloz = Spelling::NotWritten;
    Spelling bySaveSet = Spelling::NotWritten;

    QString Name() const { return name.toString(); }
    bool HasRange() const { return least != INT32_MIN || greatest != INT32_MAX; }
};

namespace Keys {

using enum KeyType;
using enum Spelling;

inline constexpr QStringView Section = u"NASTAVENI";

inline constexpr SettingsKey OnTop{u"OnTop", Boolean, u"0", INT32_MIN, INT32_MAX, true, true, OneZero, OneZero};
// Dial style 0 to 3; the dialog shows a negative one as no style.
inline constexpr SettingsKey Cifernik{u"Cifernik", Integer, u"0", 0, 3, true, true, Decimal};
// Milliseconds between repaints, within what the dialog offers: 0 would stop the clock.
inline constexpr SettingsKey Interval{u"Interval", Integer, u"500", 1, 1000, true, true, Decimal};
// Colours: the default is the colour value's decimal text (clBtnFace, clYellow, clYellow, clRed, clBlack).
inline constexpr SettingsKey BarvaCif{u"BarvaCif", Colour, u"-2147483633", INT32_MIN, INT32_MAX, true, true, ColourName};
inline constexpr SettingsKey BarvaHod{u"BarvaHod", Colour, u"65535", INT32_MIN, INT32_MAX, true, true, ColourName};
inline constexpr SettingsKey BarvaMin{u"BarvaMin", Colour, u"65535", INT32_MIN, INT32_MAX, true, true, ColourName};
inline constexpr SettingsKey BarvaSec{u"BarvaSec", Colour, u"255", INT32_MIN, INT32_MAX, true, true, ColourName};
inline constexpr SettingsKey BarvaPoz{u"BarvaPoz", Colour, u"0", INT32_MIN, INT32_MAX, true, true, ColourName};
inline constexpr SettingsKey Velikost{u"Velikost", Boolean, u"0", INT32_MIN, INT32_MAX, true, true, OneZero};
// The window's outer size and place: the main window's default is where it stands.
inline constexpr SettingsKey Width{u"Width", Integer, u"", INT32_MIN, INT32_MAX, true, false, Decimal, Decimal};
inline constexpr SettingsKey Height{u"Height", Integer, u"", INT32_MIN, INT32_MAX, true, false, Decimal, Decimal};
inline constexpr SettingsKey Pozice{u"Pozice", Boolean, u"0", INT32_MIN, INT32_MAX, true, true, OneZero};
inline constexpr SettingsKey Top{u"Top", Integer, u"", INT32_MIN, INT32_MAX, true, false, Decimal, Decimal};
inline constexpr SettingsKey Left{u"Left", Integer, u"", INT32_MIN, INT32_MAX, true, false, Decimal, Decimal};
inline constexpr SettingsKey Centrovat{u"Centrovat", Boolean, u"0", INT32_MIN, INT32_MAX, true, true, OneZero};
inline constexpr SettingsKey Font{u"Font", Text, u"Arial", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey FontSize{u"FontSize", Integer, u"16", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey TloustkaHod{u"TloustkaHod", Integer, u"4", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey DelkaHod{u"DelkaHod", Float, u"0.75", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey TloustkaMin{u"TloustkaMin", Integer, u"2", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey DelkaMin{u"DelkaMin", Float, u"1", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey TloustkaSec{u"TloustkaSec", Integer, u"1", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey DelkaSec{u"DelkaSec", Float, u"1", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey VelikostKol{u"VelikostKol", Integer, u"5", INT32_MIN, INT32_MAX, true, true, BoxText};
inline constexpr SettingsKey AlarmPov{u"AlarmPov", Boolean, u"0", INT32_MIN, INT32_MAX, true, true, OneZero, OneZero};
// On unless the file says otherwise: an alarm that no one hears wakes no one.
inline constexpr SettingsKey AlarmPlay{u"AlarmPlay", Boolean, u"1", INT32_MIN, INT32_MAX, true, true, OneZero};
inline constexpr SettingsKey AlarmText{u"AlarmText", Text, u"Zvoním", INT32_MIN, INT32_MAX, true, true, BoxText};
// The default is the system's alarm sound, DefaultSoundPath.
inline constexpr SettingsKey AlarmFile{u"AlarmFile", Text, u"", INT32_MIN, INT32_MAX, true, true, BoxText};
// The alarm time: an integer for the main window, the box's text for the dialog.
inline constexpr SettingsKey AlarmHod{u"AlarmHod", Integer, u"20", 0, 23, true, true, BoxText, Decimal};
inline constexpr SettingsKey AlarmMin{u"AlarmMin", Integer, u"0", 0, 59, true, true, BoxText, Decimal};
inline constexpr SettingsKey AlarmSec{u"AlarmSec", Integer, u"0", 0, 59, true, true, BoxText, Decimal};
inline constexpr SettingsKey Pruhlednost{u"Pruhlednost", Boolean, u"0", INT32_MIN, INT32_MAX, true, true, OneZero};
inline constexpr SettingsKey PruhlednostVal{u"PruhlednostVal", Integer, u"200", 0, 255, true, true, Decimal};
// The numerals' inset; the dialog brings it into its range, the main window does not.
inline constexpr SettingsKey PozicePisma{u"PozicePisma", Integer, u"40", 20, 100, true, true, Decimal};
// Snooze minutes: an integer for the main window, the box's text for the dialog.
inline constexpr SettingsKey Zdrimnout{u"Zdrimnout", Integer, u"5", INT32_MIN, INT32_MAX, true, true, BoxText};
// The days of a regular alarm; empty is the one-shot alarm.
inline constexpr SettingsKey AlarmDny{u"AlarmDny", Days, u"", INT32_MIN, INT32_MAX, true, true, BoxText};

// Every key, in the order in which the settings dialog writes them.
inline constexpr std::array<const SettingsKey *, 36> All = {
    &OnTop,       &Cifernik,    &Interval,    &BarvaCif,  &BarvaHod,       &BarvaMin,    &BarvaSec,  &BarvaPoz,
    &Velikost,    &Width,       &Height,      &Pozice,    &Top,            &Left,        &Centrovat, &Font,
    &FontSize,    &TloustkaHod, &DelkaHod,    &TloustkaMin, &DelkaMin,     &TloustkaSec, &DelkaSec,  &VelikostKol,
    &AlarmPov,    &AlarmPlay,   &AlarmText,   &AlarmFile, &AlarmHod,       &AlarmMin,    &AlarmSec,  &Pruhlednost,
    &PruhlednostVal, &PozicePisma, &Zdrimnout, &AlarmDny};

} // namespace Keys

// The one reader (and writer) of section NASTAVENI: each read passes the
// key's default from the table, or the reader's own where the table has none.
class SettingsSection
{
public:
    explicit SettingsSection(IniFile &file) : m_file(file) {}

    bool Flag(const SettingsKey &key) const;
    int32_t Integer(const SettingsKey &key) const;
    int32_t Integer(const SettingsKey &key, int32_t fallback) const;
    // Integer brought into the key's range.
    int32_t Clamped(const SettingsKey &key) const;
    double Float(const SettingsKey &key) const;
    QString Text(const SettingsKey &key) const;
    QString Text(const SettingsKey &key, const QString &fallback) const;

    // One atomic write of the keys into the section.
    void Write(const IniUpdate &update);

private:
    IniFile &m_file;
};
