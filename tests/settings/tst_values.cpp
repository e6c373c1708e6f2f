// The value texts of the settings file: integer and decimal rules, float
// texts, colour texts and the default alarm sound.
#include "platform/toolkit/AppError.h"
#include "settings/Colors.h"
#include "settings/DefaultSoundPath.h"
#include "settings/ValueText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Sets the process's decimal separator for one test and puts it back.
class SeparatorScope
{
public:
    // The separator is global to the process. The initialiser saves the old one before the body
    // overwrites it, and the destructor restores it even when a failed check returns early.
    explicit SeparatorScope(QChar separator) : m_saved(DecimalSeparator) { DecimalSeparator = separator; }
    ~SeparatorScope() { DecimalSeparator = m_saved; }

private:
    QChar m_saved;
};

// Keeps an environment variable for one test and puts it back (or unsets it).
class EnvironmentScope
{
public:
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // m_wasSet keeps the two apart for the destructor.
    explicit EnvironmentScope(const char *name)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
    }
    ~EnvironmentScope()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the scope; string literals do.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

// Gives the message of the AppError, or a marker text when nothing was thrown, so a missing error
// shows up as a plain mismatch in QCOMPARE.
QString errorOf(const QString &text)
{
    try {
        StringToColor(text);
    } catch (const AppError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

// A slot ending in _data fills the rows for the slot of the same name, which then runs once per
// row. The slots run in the order declared, after initTestCase.
class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void separatorFollowsLocale();
    void integerRules_data();
    void integerRules();
    void strToIntError();
    void decimalRules_data();
    void decimalRules();
    void floatToStr_data();
    void floatToStr();
    void colorNames_data();
    void colorNames();
    void colorNamesRoundTrip();
    void colorToString_data();
    void colorToString();
    void stringToColor_data();
    void stringToColor();
    void stringToColorError_data();
    void stringToColorError();
    void defaultSoundPath();
};

// As the program does at start-up.
void TestValues::initTestCase()
{
    // Without this call separatorFollowsLocale would see the initial separator and not the
    // locale's.
    TakeDecimalSeparatorFrom(QLocale::system());
}

void TestValues::separatorFollowsLocale()
{
    // Only LC_ALL is looked at, so a Czech run has to be chosen through that variable, with or
    // without a suffix such as ".UTF-8". Any other run is expected to use a point.
    const bool czech = qgetenv("LC_ALL").startsWith("cs_CZ");
    QCOMPARE(DecimalSeparator, czech ? QChar(u',') : QChar(u'.'));
    QCOMPARE(FloatToStr(0.75), czech ? QStringLiteral("0,75") : QStringLiteral("0.75"));
}

void TestValues::integerRules_data()
{
    // In rows marked invalid the value column is only a filler; integerRules does not compare it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "500" << true << 500;
    QTest::newRow("leading zero") << "07" << true << 7;
    QTest::newRow("minus") << "-8" << true << -8;
    QTest::newRow("plus") << "+8" << true << 8;
    QTest::newRow("leading spaces") << "   42" << true << 42;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // The literal needs LL because 2147483648 does not fit an int before the minus is applied.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    // 1F4 is 1*256 + 15*16 + 4 = 500; the prefix and the case of the digits make no difference.
    QTest::newRow("$ hex") << "$1F4" << true << 500;
    QTest::newRow("x hex") << "x1F4" << true << 500;
    QTest::newRow("X hex") << "X1f4" << true << 500;
    QTest::newRow("0x hex") << "0x1F4" << true << 500;
    QTest::newRow("0X hex") << "0X1f4" << true << 500;
    // Hex is taken as a 32-bit pattern: 0xFF000000 is 4278190080, and less 4294967296 that is
    // -16777216. Decimal text gets no such wrap, so 2147483648 is refused below.
    QTest::newRow("hex top bit is negative") << "0xFF000000" << true << -16777216;
    QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
    // The limit is on the value, not on the number of digits, so more than eight digits pass when
    // the extra ones are leading zeros.
    QTest::newRow("hex leading zeros still fit") << "0x000000001F4" << true << 500;

    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only spaces") << "   " << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("trailing text") << "500ms" << false << 0;
    // Spaces are skipped in front only, unlike in the decimal rules, where both ends may have
    // them.
    QTest::newRow("trailing space") << "500 " << false << 0;
    QTest::newRow("tab is no space") << "\t500" << false << 0;
    QTest::newRow("fraction") << "12.5" << false << 0;
    QTest::newRow("sign before hex") << "-0x10" << false << 0;
    QTest::newRow("sign before $") << "+$10" << false << 0;
    QTest::newRow("one above largest") << "2147483648" << false << 0;
    QTest::newRow("one below smallest") << "-2147483649" << false << 0;
    // Too big even for 64 bits, so a parser that adds up digits without checking could wrap round
    // to a number that seems to fit.
    QTest::newRow("far too long") << "99999999999999999999" << false << 0;
    // This is 2 to the power 32, the first value that needs a 33rd bit.
    QTest::newRow("hex beyond 32 bits") << "0x100000000" << false << 0;
    QTest::newRow("prefix without digits") << "0x" << false << 0;
    QTest::newRow("bad hex digit") << "$1G" << false << 0;
    // U+0663 is the Arabic-Indic digit three, which Unicode counts as a digit; only ASCII digits
    // may pass.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << false << 0;
}

void TestValues::integerRules()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    // The odd start value shows that a refused text leaves the caller's variable untouched.
    int32_t result = 12345;
    QCOMPARE(TryStrToInt(text, result), valid);
    QCOMPARE(result, valid ? value : 12345);
}

void TestValues::strToIntError()
{
    QCOMPARE(StrToInt(QStringLiteral("0x10")), 16);
    try {
        StrToInt(QStringLiteral("12,5"));
        // Reached only when StrToInt returns; QFAIL then ends the test, so a missing exception
        // cannot pass unnoticed.
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), QStringLiteral("„12,5“ není platné celé číslo"));
        // what() carries the same message as UTF-8 bytes, so the Czech letters and quotes must
        // survive the trip.
        QCOMPARE(QString::fromUtf8(error.what()), error.message());
    }
}

// Read the same whatever separator the process took from the locale: the suite
// runs under C and under a Czech locale.
void TestValues::decimalRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("point") << "0.8" << true << 0.8;
    QTest::newRow("comma") << "0,8" << true << 0.8;
    QTest::newRow("list entry") << "0.50" << true << 0.5;
    QTest::newRow("whole") << "1" << true << 1.0;
    QTest::newRow("spaces both ends") << "  0.75  " << true << 0.75;
    QTest::newRow("minus, no whole part") << "-.5" << true << -0.5;
    QTest::newRow("minus, comma, no whole part") << "-,5" << true << -0.5;
    QTest::newRow("plus") << "+2" << true << 2.0;
    QTest::newRow("no fraction digits") << "3." << true << 3.0;
    // A separator with no digits at all reads as zero, while an empty text or a lone sign is
    // refused.
    QTest::newRow("separator alone") << "." << true << 0.0;
    QTest::newRow("exponent") << "1E3" << true << 1000.0;
    QTest::newRow("signed exponent") << "2.5e-2" << true << 0.025;
    QTest::newRow("comma and exponent") << "2,5e-2" << true << 0.025;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("two separators") << "1.2.3" << false << 0.0;
    // One separator at most, of either kind, so there is no grouping of thousands.
    QTest::newRow("point and comma") << "1.2,3" << false << 0.0;
    QTest::newRow("comma and point") << "1,2.3" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("trailing text") << "0.5x" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    // The largest double is about 1.8e308; a text beyond it is refused instead of becoming
    // infinity.
    QTest::newRow("out of range") << "1e999" << false << 0.0;
}

void TestValues::decimalRules()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);

    double result = -99;
    QCOMPARE(TryStrToFloat(text, result), valid);
    // QCOMPARE compares doubles with a small relative tolerance, so 0.025 need not match to the
    // last bit. Against an expected 0 that tolerance shrinks to nothing.
    QCOMPARE(result, valid ? value : -99);
}

void TestValues::floatToStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("0.75") << 0.75 << QChar(u'.') << "0.75";
    QTest::newRow("whole") << 1.0 << QChar(u'.') << "1";
    QTest::newRow("0.8") << 0.8 << QChar(u'.') << "0.8";
    QTest::newRow("comma separator") << 0.8 << QChar(u',') << "0,8";
    // Trailing zeros are dropped only after the separator; dropping them here would turn 100 into
    // 1.
    QTest::newRow("zeros before the point stay") << 100.0 << QChar(u'.') << "100";
    QTest::newRow("zeros after the point") << 0.05 << QChar(u'.') << "0.05";
    QTest::newRow("negative") << -2.5 << QChar(u'.') << "-2.5";
    QTest::newRow("zero") << 0.0 << QChar(u'.') << "0";
    // The sum is stored as about 0.30000000000000004; rounded to 15 significant digits it is 0.3.
    QTest::newRow("15 digits hide binary noise") << 0.1 + 0.2 << QChar(u'.') << "0.3";
    QTest::newRow("at most 15 digits") << 1.0 / 3 << QChar(u'.') << "0.333333333333333";
    // The value has 16 significant digits, so rounding to 15 carries through all the nines and
    // gives 10.
    QTest::newRow("rounding carries") << 9.999999999999998 << QChar(u'.') << "10";
    // The exponent has no plus sign and no padding zeros.
    QTest::newRow("large: exponent") << 1.5e20 << QChar(u'.') << "1.5E20";
    QTest::newRow("small: exponent") << -2e-7 << QChar(u'.') << "-2E-7";
}

void TestValues::floatToStr()
{
    QFETCH(double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, text);

    const SeparatorScope scope(separator);
    QCOMPARE(FloatToStr(value), text);
    double back = 0;
    // Only acceptance is checked, not the number: 15 digits do not always give back the same
    // double, as with 1/3. It also shows that the comma form can be read again.
    QVERIFY(TryStrToFloat(FloatToStr(value), back));
}

void TestValues::colorNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // Unsigned, because system colours such as 0x8000000A do not fit a signed int.
    QTest::addColumn<uint>("value");

    // The rows pin the edges of the table's groups by index: 0 to 15, 16 to 19, then from 20 on.
    // Adding, removing or moving an entry shifts the later indexes and fails here.
    QTest::newRow("first standard") << 0 << "clBlack" << 0x00000000u;
    QTest::newRow("last standard") << 15 << "clWhite" << 0x00FFFFFFu;
    QTest::newRow("first further fixed") << 16 << "clMoneyGreen" << 0x00C0DCC0u;
    QTest::newRow("last further fixed") << 19 << "clMedGray" << 0x00A4A0A0u;
    QTest::newRow("first system") << 20 << "clActiveBorder" << 0x8000000Au;
    QTest::newRow("button face") << 24 << "clBtnFace" << 0x8000000Fu;
    QTest::newRow("default") << 29 << "clDefault" << 0x20000000u;
    QTest::newRow("none") << 45 << "clNone" << 0x1FFFFFFFu;
    QTest::newRow("3D dark shadow") << 47 << "cl3DDkShadow" << 0x80000015u;
    QTest::newRow("last") << 51 << "clWindowText" << 0x80000008u;
}

void TestValues::colorNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(uint, value);

    QCOMPARE(QString::fromLatin1(ColorNames[index].name), name);
    QCOMPARE(ColorNames[index].value, value);
}

// Every name reads back as its own value and every value writes as its own
// name: no two entries share a value, so no entry is shadowed.
void TestValues::colorNamesRoundTrip()
{
    for (const ColorName &entry : ColorNames) {
        const QString name = QString::fromLatin1(entry.name);
        // Both directions are needed: with a shared value, ColorToString could return only one of
        // the two names, and the other entry would fail.
        QCOMPARE(StringToColor(name), TColor(entry.value));
        QCOMPARE(ColorToString(TColor(entry.value)), name);
    }
}

void TestValues::colorToString_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("no name: eight upper-case digits") << 0x00123456 << "0x00123456";
    QTest::newRow("no name, top bit set") << -16777216 << "0xFF000000";
    // The top bit alone does not earn a name; a value missing from the table is written as hex.
    QTest::newRow("unnamed system colour") << int(0x8000001F) << "0x8000001F";
    QTest::newRow("standard colour") << 65535 << "clYellow";
    QTest::newRow("system colour") << int(0x8000000F) << "clBtnFace";
}

void TestValues::colorToString()
{
    QFETCH(int, color);
    QFETCH(QString, text);
    QCOMPARE(ColorToString(color), text);
}

void TestValues::stringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color");

    QTest::newRow("name in upper case") << "CLBLACK" << 0;
    // Names are matched without regard to case, though ColorToString writes the table's own
    // spelling.
    QTest::newRow("name in lower case") << "clwindowtext" << int(0x80000008);
    QTest::newRow("hex") << "0x00FF0000" << 0x00FF0000;
    QTest::newRow("$ hex") << "$FF" << 255;
    // Text that is no colour name follows the integer rules, signs included: -2147483633 is
    // -2147483648 + 15, the pattern 0x8000000F.
    QTest::newRow("negative decimal") << "-2147483633" << int(0x8000000F);
    QTest::newRow("decimal") << "65535" << 65535;
}

void TestValues::stringToColor()
{
    QFETCH(QString, text);
    QFETCH(int, color);
    QCOMPARE(StringToColor(text), color);
}

void TestValues::stringToColorError_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("plain word") << "black";
    // The blank spoils the match with the name, and the integer rules refuse it as well. The
    // message must quote the text with its blank.
    QTest::newRow("name with a blank") << "clBlack ";
    QTest::newRow("empty") << "";
}

void TestValues::stringToColorError()
{
    QFETCH(QString, text);
    // The message is the one StrToInt gives, since text that is not a name ends up as a failed
    // integer.
    QCOMPARE(errorOf(text), QStringLiteral("„%1“ není platné celé číslo").arg(text));
}

// The sound theme is looked up in the data folders; without it the usual
// place of the theme is named all the same.
void TestValues::defaultSoundPath()
{
    // Both scopes must be made before the qputenv calls below, or they would save the temporary
    // folders as the old values.
    const EnvironmentScope homeScope("XDG_DATA_HOME");
    const EnvironmentScope dirsScope("XDG_DATA_DIRS");
    QTemporaryDir home, dirs;
    QVERIFY(home.isValid() && dirs.isValid());
    // Both variables point to empty temporary folders, so a sound theme installed on the machine
    // cannot affect the result.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dirs.path()));

    const QString fallback = QStringLiteral("/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga");
    // Asked before the sound file exists; the second call must then find it, so DefaultSoundPath
    // may not remember its first answer.
    const QString withoutTheme = DefaultSoundPath();

    const QString themed = dirs.filePath(QStringLiteral("sounds/freedesktop/stereo/alarm-clock-elapsed.oga"));
    QDir().mkpath(QFileInfo(themed).path());
    // An empty file is enough, as only its path is compared.
    QFile sound(themed);
    const bool created = sound.open(QIODevice::WriteOnly);
    sound.close();
    const QString withTheme = DefaultSoundPath();

    QVERIFY(created);
    QCOMPARE(withoutTheme, fallback);
    QCOMPARE(withTheme, themed);
}

// No application object is created, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(TestValues)
#include "tst_values.moc"
