/*
 * Translates between colour values and the texts that stand for them in the settings. Both
 * directions search one table from the top: a value with a name there becomes that name, and any
 * other becomes hexadecimal digits. A text that matches no name goes on to StrToInt, whose error
 * for a bad text passes through to the caller.
 */
#include "settings/Colors.h"

#include "settings/ValueText.h"

#include <QLatin1StringView>

// Entries 0 to 15 are the sixteen standard colours, 16 to 19 four further
// fixed ones, the rest system colours with clDefault and clNone among them.
const std::array<ColorName, 52> ColorNames = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0x8000000A},
    {"clActiveCaption", 0x80000002},
    {"clAppWorkSpace", 0x8000000C},
    {"clBackground", 0x80000001},
    {"clBtnFace", 0x8000000F},
    {"clBtnHighlight", 0x80000014},
    {"clBtnShadow", 0x80000010},
    {"clBtnText", 0x80000012},
    {"clCaptionText", 0x80000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0x8000001B},
    {"clGradientInactiveCaption", 0x8000001C},
    {"clGrayText", 0x80000011},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clHotLight", 0x8000001A},
    {"clInactiveBorder", 0x8000000B},
    {"clInactiveCaption", 0x80000003},
    {"clInactiveCaptionText", 0x80000013},
    {"clInfoBk", 0x80000018},
    {"clInfoText", 0x80000017},
    {"clMenu", 0x80000004},
    {"clMenuBar", 0x8000001E},
    {"clMenuHighlight", 0x8000001D},
    {"clMenuText", 0x80000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0x80000000},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clWindowText", 0x80000008},
}};

QString ColorToString(TColor color)
{
    // A system colour has its top bit set and so is negative as a TColor; the unsigned pattern
    // equals the table's value and prints without a minus sign.
    const auto pattern = static_cast<uint32_t>(color);
    for (const ColorName &entry : ColorNames) {
        if (entry.value == pattern)
            return QString::fromLatin1(entry.name);
    }
    // The zeros keep the width fixed: 0x00123456 yields "123456" from number() and "0x00123456"
    // here. Only the digits are put in upper case, not the "x".
    return QStringLiteral("0x") + QString::number(pattern, 16).toUpper().rightJustified(8, u'0');
}

TColor StringToColor(const QString &text)
{
    for (const ColorName &entry : ColorNames) {
        // The cast makes 0x80000005 the negative TColor that ColorToString turns back into the
        // same pattern.
        if (text.compare(QLatin1StringView(entry.name), Qt::CaseInsensitive) == 0)
            return static_cast<TColor>(entry.value);
    }
    return StrToInt(text);
}
