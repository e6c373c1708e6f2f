// The settings file on disk: profile-file reads and writes, Windows-1250,
// line ends, and writes that either happen whole or are refused.
#include "platform/toolkit/AppError.h"
#include "settings/IniFile.h"
#include "settings/ValueText.h"
#include "settings/Windows1250.h"
#include "../support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The section that most cases use. Some files spell it in another case, as section names match in
// any case.
const QString Nastaveni = QStringLiteral("NASTAVENI");
// Stands for "not found". An empty string could not do that, because a key with an empty value is
// found and gives an empty string.
const QString DefaultText = QStringLiteral("<default>");

// A failed QCOMPARE by default returns only from this helper: the test is marked as failed, but
// its caller runs on.
void setMode(const QString &path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Gives the permission bits together with the set-id and sticky bits, without the file type. It
// gives 0 if stat fails, which no row of permissionsKept expects, so a vanished file cannot pass.
mode_t modeOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// The permission bits do not stop root: cases that rely on them are skipped.
bool runningAsRoot()
{
    // The effective user id counts, since file access goes by it.
    return ::geteuid() == 0;
}

// Turns a refused write into its message, so that callers compare texts. A write that goes through
// gives a marker unlike the messages the callers expect; an exception of another type passes on to
// the caller.
QString writeError(IniFile &file, const QString &key, const QString &value)
{
    try {
        file.WriteString(Nastaveni, key, value);
    } catch (const AppError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// A file as Windows leaves it after some hand editing: CRLF, Windows-1250,
// comments, blank lines, odd spacing, mixed case, quotes, a key under another
// section and no line end after the last line.
const QByteArray WindowsFile = "; Nastaven\xED hodin\r\n"
                               "\r\n"
                               "[Nastaveni]\r\n"
                               "onTop = 2\r\n"
                               "  Interval=  250  \r\n"
                               "BARVACIF=clBtnFace\r\n"
                               "Font = \"Comic Sans MS\"\r\n"
                               "AlarmText='Vst\xE1vej!'\r\n"
                               "AlarmFile=C:\\WINDOWS\\MEDIA\\Zvuk Microsoft.wav\r\n"
                               "DelkaHod=0.5\r\n"
                               "; konec\r\n"
                               "\r\n"
                               "[ web ]\r\n"
                               "Home = http://www.example.cz/\r\n"
                               "Zdrimnout=7";

} // namespace

// Each test, and each row of a test with a table, runs between init and cleanup and so in a fresh
// folder. A slot ending in _data fills the table for the slot of the same name. Most tests put raw
// bytes on disk, act through IniFile and compare the raw bytes afterwards, because a read through
// IniFile alone would not show a changed line end or encoding.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void readFloat_data();
    void readFloat();
    void missingFileReadsDefaults();
    void outsideEditSeenAtNextRead();

    void write_data();
    void write();
    void typedWritesInOrderOfFirstWrite();
    void czechTextRoundTrip();
    void textOutsideCodePage_data();
    void textOutsideCodePage();

    void windowsFileReads_data();
    void windowsFileReads();
    void windowsFileWrites_data();
    void windowsFileWrites();

    void refusedWrite_data();
    void refusedWrite();
    void permissionsKept_data();
    void permissionsKept();
    void writeReplacesWholeFile();
    void otherEditorsFiles_data();
    void otherEditorsFiles();
    void czechCapitalsStayWindows1250_data();
    void czechCapitalsStayWindows1250();
    void unreadableFile_data();
    void unreadableFile();
    void mixedLineEnds_data();
    void mixedLineEnds();
    void lineBreakInValueRefused_data();
    void lineBreakInValueRefused();
    void textBeyondCodePage_data();
    void textBeyondCodePage();

private:
    // Only names the file and does not make it, so a test that wants no file just skips fileWith.
    QString path() const { return m_dir->filePath(QStringLiteral("tikotron.ini")); }
    // The bytes are on disk before the IniFile is made. It sits on the same path() that a test
    // later reads back with contents().
    IniFile fileWith(const QByteArray &bytes)
    {
        putFile(path(), bytes);
        return IniFile(path());
    }

    // Optional, so that init can make a new folder for every row and cleanup can end it at a set
    // point: the destructor of QTemporaryDir deletes the folder with all that is in it.
    std::optional<QTemporaryDir> m_dir;
    // Taken when the test object is built, before a test changes the current folder. refusedWrite
    // returns to it.
    const QString m_startFolder = QDir::currentPath();
};

// As the program does at start-up.
void TestIniFile::initTestCase()
{
    // Runs once before all tests, as the separator is set for the whole process and not for one
    // IniFile.
    TakeDecimalSeparatorFrom(QLocale::system());
}

void TestIniFile::init()
{
    m_dir.emplace();
    // When init fails, Qt Test leaves out the test function itself, so none runs without a folder.
    QVERIFY(m_dir->isValid());
}

void TestIniFile::cleanup()
{
    // A test may have left the folder read-only; removal needs it writable.
    setMode(m_dir->path(), 0700);
    m_dir.reset();
}

// The rows down to the longest value find the key; the rest miss it for different reasons and must
// give the default.
void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("names in any case") << QByteArray("[nastaveni]\r\nINTERVAL=5\r\n") << "NASTAVENI" << "Interval" << "5";
    QTest::newRow("LF line ends") << QByteArray("[S]\nK=5\n") << "S" << "K" << "5";
    // Blanks and tabs go from both ends of the name and the value, while the two blanks inside "a
    // b" stay.
    QTest::newRow("blanks around name and value")
        << QByteArray("[S]\r\n \t K \t= \t a  b \t\r\n") << "S" << "K" << "a  b";
    QTest::newRow("indented section line with blanks") << QByteArray("  [ S ]  \r\nK=1\r\n") << "S" << "K" << "1";
    QTest::newRow("text after the first =") << QByteArray("[S]\r\nK=a=b\r\n") << "S" << "K" << "a=b";
    QTest::newRow("double quotes keep inner blanks") << QByteArray("[S]\r\nK=\"  a  \"\r\n") << "S" << "K" << "  a  ";
    QTest::newRow("single quotes") << QByteArray("[S]\r\nK='x'\r\n") << "S" << "K" << "x";
    // Only the outer pair is taken off, once: two quotes on each side leave one on each side.
    QTest::newRow("one pair of quotes only") << QByteArray("[S]\r\nK=\"\"x\"\"\r\n") << "S" << "K" << "\"x\"";
    QTest::newRow("unpaired quote stays") << QByteArray("[S]\r\nK=\"x\r\n") << "S" << "K" << "\"x";
    QTest::newRow("mixed quotes stay") << QByteArray("[S]\r\nK=\"x'\r\n") << "S" << "K" << "\"x'";
    QTest::newRow("empty value is no default") << QByteArray("[S]\r\nK=\r\n") << "S" << "K" << "";
    QTest::newRow("Windows-1250") << QByteArray("[S]\r\nK=Zvon\xEDm \x9A\xE8\r\n") << "S" << "K"
                                  << QString::fromUtf8("Zvoním šč");
    // "k" equals "K", and the first one counts. A write replaces the first one too, so reads and
    // writes agree on the line; were they to differ, a written value would not be read back.
    QTest::newRow("first of two equal keys") << QByteArray("[S]\r\nK=1\r\nk=2\r\n") << "S" << "K" << "1";
    QTest::newRow("line without = is skipped") << QByteArray("[S]\r\nK\r\nK=1\r\n") << "S" << "K" << "1";
    // The file holds 3000 letters and the read gives the first 2047: a longer value is cut, with
    // no error and no default.
    QTest::newRow("longest value") << "[S]\r\nK=" + QByteArray(3000, 'a') << "S" << "K" << QString(2047, u'a');

    QTest::newRow("missing section") << QByteArray("[T]\r\nK=1\r\n") << "S" << "K" << DefaultText;
    QTest::newRow("missing key") << QByteArray("[S]\r\nL=1\r\n") << "S" << "K" << DefaultText;
    QTest::newRow("key under another section") << QByteArray("[S]\r\n[T]\r\nK=1\r\n") << "S" << "K" << DefaultText;
    // A key above the first section line belongs to no section, even if the section asked for
    // comes right after it.
    QTest::newRow("key before any section") << QByteArray("K=1\r\n[S]\r\n") << "S" << "K" << DefaultText;
    QTest::newRow("empty file") << QByteArray() << "S" << "K" << DefaultText;
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QCOMPARE(fileWith(file).ReadString(section, key, DefaultText), value);
}

// -1 is the default that readInteger passes, so a row that expects -1 says that the text is not
// accepted as a number. The negative number read for real is -8, which cannot be mistaken for the
// default.
void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("result");

    // 1F4 is 1 * 256 + 15 * 16 + 4 = 500; the next two rows give the same digits after other
    // prefixes.
    QTest::newRow("0x hex") << QByteArray("0x1F4") << 500;
    QTest::newRow("$ hex") << QByteArray("$1F4") << 500;
    QTest::newRow("x hex") << QByteArray("x1F4") << 500;
    QTest::newRow("leading zero") << QByteArray("07") << 7;
    QTest::newRow("negative, blanks trimmed") << QByteArray(" -8 ") << -8;
    QTest::newRow("quoted") << QByteArray("\"42\"") << 42;
    // The whole text has to be a number: 500 is not taken from the front of "500ms", nor 12 from
    // "12.5" below.
    QTest::newRow("unit after number") << QByteArray("500ms") << -1;
    QTest::newRow("sign before hex") << QByteArray("-0x10") << -1;
    // The largest int is 2147483647. One more gives the default instead of wrapping round to a
    // negative number.
    QTest::newRow("one above largest") << QByteArray("2147483648") << -1;
    QTest::newRow("fraction") << QByteArray("12.5") << -1;
    QTest::newRow("empty") << QByteArray("") << -1;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, result);

    QCOMPARE(fileWith("[NASTAVENI]\r\nInterval=" + value + "\r\n").ReadInteger(Nastaveni, "Interval", -1), result);
}

void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("result");

    // Truth is not tied to 1: other numbers, even a negative one, read as true.
    QTest::newRow("2 is true") << QByteArray("2") << false << true;
    QTest::newRow("-1 is true") << QByteArray("-1") << false << true;
    QTest::newRow("0 is false") << QByteArray("0") << true << false;
    // Text that is no number is tried with both defaults, since with false alone a returned
    // default would look the same as a value read as false.
    QTest::newRow("yes gives default false") << QByteArray("yes") << false << false;
    QTest::newRow("yes gives default true") << QByteArray("yes") << true << true;
    QTest::newRow("empty gives default") << QByteArray("") << true << true;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, result);

    QCOMPARE(fileWith("[NASTAVENI]\r\nOnTop=" + value + "\r\n").ReadBool(Nastaveni, "OnTop", defaultValue), result);
}

// The process's separator comes from the locale (the suite runs under C and
// under a Czech locale); either separator reads the same.
void TestIniFile::readFloat_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("result");

    QTest::newRow("point") << QByteArray("0.8") << 0.8;
    QTest::newRow("comma") << QByteArray("0,8") << 0.8;
    QTest::newRow("list entry") << QByteArray("0.50") << 0.5;
    QTest::newRow("whole") << QByteArray("1") << 1.0;
    // 0.75 is the default that readFloat passes. No valid row has that value, so it shows that the
    // text was turned down.
    QTest::newRow("empty") << QByteArray("") << 0.75;
    // With two separators neither is taken as a thousands mark; the text is no number.
    QTest::newRow("two separators") << QByteArray("0,5.1") << 0.75;
}

void TestIniFile::readFloat()
{
    QFETCH(QByteArray, value);
    QFETCH(double, result);

    // QCOMPARE allows doubles a tiny relative difference, so 0.8 need not match to the last bit.
    QCOMPARE(fileWith("[NASTAVENI]\r\nDelkaHod=" + value + "\r\n").ReadFloat(Nastaveni, "DelkaHod", 0.75), result);
}

// Every kind of read has to cope without a file, and the last check shows that reading does not
// create one.
void TestIniFile::missingFileReadsDefaults()
{
    const IniFile file(path());
    QCOMPARE(file.ReadString(Nastaveni, "Font", "Arial"), QStringLiteral("Arial"));
    QCOMPARE(file.ReadInteger(Nastaveni, "Interval", 500), 500);
    QCOMPARE(file.ReadBool(Nastaveni, "OnTop", true), true);
    QCOMPARE(file.ReadFloat(Nastaveni, "DelkaHod", 0.75), 0.75);
    QVERIFY(!QFile::exists(path()));
}

void TestIniFile::outsideEditSeenAtNextRead()
{
    // One object reads twice with the file changed in between, so the second value must come from
    // the disk. Values kept from the first read would make this 100 again.
    const IniFile file = fileWith("[NASTAVENI]\r\nInterval=100\r\n");
    QCOMPARE(file.ReadInteger(Nastaveni, "Interval", 0), 100);
    putFile(path(), "[NASTAVENI]\r\nInterval=200\r\n");
    QCOMPARE(file.ReadInteger(Nastaveni, "Interval", 0), 200);
}

// Each row gives the file before, one write and the exact bytes after. NoFile stands for no file
// at all, which is a different start from a file with nothing in it.
void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    using Bytes = QByteArray;
    QTest::newRow("no file: created with CRLF")
        << NoFile << "NASTAVENI" << "OnTop" << "0" << QByteArray("[NASTAVENI]\r\nOnTop=0\r\n");
    QTest::newRow("empty file") << Bytes("") << "S" << "K" << "1" << QByteArray("[S]\r\nK=1\r\n");
    // Only the key's own line is rebuilt: it loses its indent and the blanks around "=" and takes
    // the caller's spelling, while the section line stays "[s]".
    QTest::newRow("replaced in place, key as the caller spells it")
        << Bytes("[s]\r\n  KEY  =  old  \r\nX=1\r\n") << "S" << "Key" << "new" << QByteArray("[s]\r\nKey=new\r\nX=1\r\n");
    QTest::newRow("only the first of two equal keys")
        << Bytes("[S]\r\nK=1\r\nK=2\r\n") << "S" << "K" << "3" << QByteArray("[S]\r\nK=3\r\nK=2\r\n");
    // No quotes are added or escaped. The read-back in write() still matches because this value
    // starts with a quote but ends in "b"; a value wholly inside one pair of quotes would come
    // back without them and could not be a row here.
    QTest::newRow("value written as given")
        << Bytes("[S]\r\nK=1\r\n") << "S" << "K" << "\"a\" = b" << QByteArray("[S]\r\nK=\"a\" = b\r\n");
    QTest::newRow("Windows-1250") << Bytes("[S]\r\nK=1\r\n") << "S" << "K" << QString::fromUtf8("Zvoním")
                                  << QByteArray("[S]\r\nK=\x5A\x76\x6F\x6E\xED\x6D\r\n");
    // A comment counts as a non-blank line, so K=2 goes below "; note" and the two blank lines
    // still part the section from [T].
    QTest::newRow("appended after the section's last non-blank line")
        << Bytes("[S]\r\nA=1\r\n; note\r\n\r\n\r\n[T]\r\nK=1\r\n") << "S" << "K" << "2"
        << QByteArray("[S]\r\nA=1\r\n; note\r\nK=2\r\n\r\n\r\n[T]\r\nK=1\r\n");
    QTest::newRow("LF file keeps LF") << Bytes("[S]\nA=1\n\n[T]\nB=2\n") << "S" << "C" << "3"
                                      << QByteArray("[S]\nA=1\nC=3\n\n[T]\nB=2\n");
    QTest::newRow("key before any section is another key")
        << Bytes("K=1\r\n[S]\r\n") << "S" << "K" << "2" << QByteArray("K=1\r\n[S]\r\nK=2\r\n");
    QTest::newRow("missing section at the end")
        << Bytes("[S]\r\nA=1\r\n") << "T" << "B" << "2" << QByteArray("[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
    // The file keeps its way of ending: the rebuilt last line gets no line end, as the old one had
    // none.
    QTest::newRow("no final line end: replaced")
        << Bytes("[S]\r\nA=1") << "S" << "a" << "22" << QByteArray("[S]\r\na=22");
    // The line end that A=1 lacked now parts it from the new line, and the file again ends without
    // one.
    QTest::newRow("no final line end: appended")
        << Bytes("[S]\r\nA=1") << "S" << "B" << "2" << QByteArray("[S]\r\nA=1\r\nB=2");
    QTest::newRow("no final line end: section appended")
        << Bytes("[S]\nA=1") << "T" << "B" << "2" << QByteArray("[S]\nA=1\n[T]\nB=2");
    // A single line without a line end gives no style to follow, so CRLF is used, as in a new
    // file.
    QTest::newRow("section line alone") << Bytes("[S]") << "S" << "K" << "1" << QByteArray("[S]\r\nK=1");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    if (before != NoFile)
        putFile(path(), before);
    IniFile file(path());
    file.WriteString(section, key, value);

    QCOMPARE(contents(path()), after);
    // The bytes alone could be right while the reader disagrees, so the value is also read back
    // through the same object.
    QCOMPARE(file.ReadString(section, key, DefaultText), value);
    // Nothing of the write is left beside the file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("tikotron.ini")});
}

// The second write of OnTop replaces its line in place, so the key stays first and holds 0. Were
// it appended instead, reads would still find the older line. The width is the largest int,
// written in full.
void TestIniFile::typedWritesInOrderOfFirstWrite()
{
    IniFile file(path());
    file.WriteBool(Nastaveni, "OnTop", true);
    file.WriteInteger(Nastaveni, "Left", -8);
    file.WriteInteger(Nastaveni, "Width", 2147483647);
    file.WriteBool(Nastaveni, "OnTop", false);

    QCOMPARE(contents(path()), QByteArray("[NASTAVENI]\r\nOnTop=0\r\nLeft=-8\r\nWidth=2147483647\r\n"));
    QCOMPARE(file.ReadInteger(Nastaveni, "Left", 0), -8);
    QCOMPARE(file.ReadBool(Nastaveni, "OnTop", true), false);
}

void TestIniFile::czechTextRoundTrip()
{
    const QString text = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉŮÚŤĎŇ");
    IniFile file(path());
    file.WriteString(Nastaveni, "AlarmText", text);
    QCOMPARE(file.ReadString(Nastaveni, "AlarmText", DefaultText), text);
    // One byte a character: the code page, not UTF-8.
    QCOMPARE(contents(path()).size(), QByteArray("[NASTAVENI]\r\nAlarmText=\r\n").size() + text.size());
}

void TestIniFile::textOutsideCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("CJK") << QString::fromUtf8("Zvon漢字") << "Zvon??";
    // The emoji takes two UTF-16 units in a QString but is one character, so it gives one "?" and
    // not two.
    QTest::newRow("beyond the BMP") << QString::fromUtf8("a😀b") << "a?b";
}

void TestIniFile::textOutsideCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    IniFile file(path());
    // The write succeeds although text is lost, and nothing is thrown. A caller who cares has to
    // ask CanHold first, as textBeyondCodePage does.
    file.WriteString(Nastaveni, "AlarmText", text);
    QCOMPARE(file.ReadString(Nastaveni, "AlarmText", DefaultText), readBack);
}

void TestIniFile::windowsFileReads_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("spaced, lower case") << "NASTAVENI" << "OnTop" << "2";
    QTest::newRow("indented, value blanks") << "NASTAVENI" << "Interval" << "250";
    QTest::newRow("upper-case key") << "NASTAVENI" << "BarvaCif" << "clBtnFace";
    QTest::newRow("double quotes") << "NASTAVENI" << "Font" << "Comic Sans MS";
    QTest::newRow("single quotes, Czech") << "NASTAVENI" << "AlarmText" << QString::fromUtf8("Vstávej!");
    QTest::newRow("backslashes") << "NASTAVENI" << "AlarmFile" << "C:\\WINDOWS\\MEDIA\\Zvuk Microsoft.wav";
    // The file says "[ web ]" and the caller "WEB": the blanks inside the brackets are trimmed and
    // case is ignored.
    QTest::newRow("blanks in section line") << "WEB" << "Home" << "http://www.example.cz/";
    QTest::newRow("last line without line end") << "WEB" << "Zdrimnout" << "7";
    // Zdrimnout stands only under the web section, so a search that ran past the end of its own
    // section would find 7 here.
    QTest::newRow("key of the other section") << "NASTAVENI" << "Zdrimnout" << DefaultText;
    QTest::newRow("missing key") << "NASTAVENI" << "Cifernik" << DefaultText;
}

void TestIniFile::windowsFileReads()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QCOMPARE(fileWith(WindowsFile).ReadString(section, key, DefaultText), value);
}

void TestIniFile::windowsFileWrites_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Makes the expected bytes by swapping one piece of WindowsFile, so every other byte of the
    // file must survive the write.
    const auto replaced = [](const QByteArray &from, const QByteArray &to) {
        QByteArray bytes = WindowsFile;
        // The piece must occur exactly once. QByteArray::replace changes every match, and with no
        // match the row would expect an untouched file; a mistake in the table therefore stops the
        // whole run.
        if (bytes.count(from) != 1)
            qFatal("the Windows file has no single line %s", from.constData());
        return bytes.replace(from, to);
    };
    QTest::newRow("existing key") << "NASTAVENI" << "Interval" << "500"
                                  << replaced("  Interval=  250  \r\n", "Interval=500\r\n");
    QTest::newRow("existing key, Czech text") << "NASTAVENI" << "AlarmText" << QString::fromUtf8("Zvoním")
                                              << replaced("AlarmText='Vst\xE1vej!'", "AlarmText=Zvon\xEDm");
    QTest::newRow("new key after the comment") << "NASTAVENI" << "Cifernik" << "2"
                                               << replaced("; konec\r\n", "; konec\r\nCifernik=2\r\n");
    // WindowsFile ends without a line end, so CRLF comes first to finish its last line, and the
    // new last line has none.
    QTest::newRow("new key in the last section") << "WEB" << "Pozn" << "x" << WindowsFile + "\r\nPozn=x";
    QTest::newRow("new section") << "ALARM" << "Hod" << "7" << WindowsFile + "\r\n[ALARM]\r\nHod=7";
}

void TestIniFile::windowsFileWrites()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    // The IniFile is a temporary that is gone after this line. The write is already on disk when
    // WriteString returns, so nothing is lost with it.
    fileWith(WindowsFile).WriteString(section, key, value);
    QCOMPARE(contents(path()), after);
}

// Each row names a set-up that refusedWrite builds by comparing this text, so a new row also needs
// a branch there.
void TestIniFile::refusedWrite_data()
{
    QTest::addColumn<QString>("setup");

    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("missing file in a read-only folder") << "missing file in a read-only folder";
    QTest::newRow("folder is a plain file, relative path") << "folder is a plain file";
    QTest::newRow("file is a folder") << "file is a folder";
}

void TestIniFile::refusedWrite()
{
    QFETCH(QString, setup);

    const QByteArray old = "[NASTAVENI]\r\nInterval=100\r\n";
    // target is the absolute path that the message must name, and given is what IniFile receives.
    // They differ only in the row with the relative path.
    QString target = path();
    QString given = target;
    if (setup == "read-only file") {
        putFile(target, old);
        // Renaming a new file over this one needs write permission on the folder only, so the
        // refusal has to come from a look at the file itself. Root is not skipped here: 0444 has
        // no write bit for anyone, while 0464 in permissionsKept, which root may write, has one
        // for the group.
        setMode(target, 0444);
    } else if (setup == "read-only folder" || setup == "missing file in a read-only folder") {
        if (runningAsRoot())
            QSKIP("root may write into a read-only folder");
        if (setup == "read-only folder")
            putFile(target, old);
        // The folder can be listed but not changed, so no new file can be made beside the old one
        // or in place of a missing one.
        setMode(m_dir->path(), 0555);
    } else if (setup == "folder is a plain file") {
        // "plain" is a file, so no path below it can exist or be created.
        putFile(m_dir->filePath("plain"), old);
        target = m_dir->filePath("plain/tikotron.ini");
        // The relative path is resolved against the current folder, so that has to be the
        // temporary one while the write runs.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        given = QStringLiteral("plain/tikotron.ini");
    } else if (setup == "file is a folder") {
        QVERIFY(QDir().mkdir(target));
    }
    const QByteArray before = contents(target);
    // Taken after the set-up and with hidden entries, so a half-written file left by the refused
    // save would show in the comparison at the end.
    const QStringList entriesBefore = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);

    IniFile file(given);
    const QString error = writeError(file, "Interval", "500");
    // Goes back before the checks, because a failed QCOMPARE returns at once and would leave later
    // tests in a folder that cleanup deletes.
    QDir::setCurrent(m_startFolder);

    // The message gives the absolute path even where a relative one was passed in.
    QCOMPARE(error, "Nastavení nelze uložit do souboru " + target + ": soubor zůstává, jak byl");
    QCOMPARE(contents(target), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
}

void TestIniFile::permissionsKept_data()
{
    QTest::addColumn<uint>("mode");

    QTest::newRow("owner only") << 0600u;
    QTest::newRow("others may read") << 0644u;
    // 0600 or 0644 may be what a new file gets anyway. This mode and the next, where the owner or
    // the group has less than others, come about only if the save carries the old mode over.
    QTest::newRow("others but not the group") << 0604u;
    QTest::newRow("group may write, owner may not") << 0464u;
}

void TestIniFile::permissionsKept()
{
    QFETCH(uint, mode);

    // 0200 is the owner's write bit. Only the 0464 row lacks it, so only that row is skipped for
    // an ordinary user.
    if (!(mode & 0200) && !runningAsRoot())
        QSKIP("only root may write a file its owner may not write");
    IniFile file = fileWith("[NASTAVENI]\r\nInterval=100\r\n");
    setMode(path(), mode);
    file.WriteInteger(Nastaveni, "Interval", 500);
    QCOMPARE(file.ReadInteger(Nastaveni, "Interval", 0), 500);
    QCOMPARE(modeOf(path()), mode_t(mode));
}

// The new file is written beside the old one and renamed over it, so one who
// had the old file open still reads it whole: it was never cut short in place.
void TestIniFile::writeReplacesWholeFile()
{
    const QByteArray old = "[NASTAVENI]\r\nInterval=100\r\n";
    IniFile file = fileWith(old);
    QFile reader(path());
    // Opened before the write and not yet read, so readAll below takes its bytes from the file and
    // not from a buffer filled earlier. The open handle keeps the old file alive after another has
    // taken its name.
    QVERIFY(reader.open(QIODevice::ReadOnly));

    file.WriteInteger(Nastaveni, "Interval", 500);

    QCOMPARE(reader.readAll(), old);
    QCOMPARE(contents(path()), QByteArray("[NASTAVENI]\r\nInterval=500\r\n"));
}

// Files that editors other than Windows' write: read as the user meant them and
// written back as they came, with no second section after them.
void TestIniFile::otherEditorsFiles_data()
{
    QTest::addColumn<QByteArray>("file"); // AlarmText=Vstávej, in its own way
    QTest::addColumn<QByteArray>("after"); // AlarmText=Zvoním and a new AlarmPov=1 written together

    const QByteArray utf8 = QString::fromUtf8("[NASTAVENI]\r\nAlarmText=Vstávej\r\n").toUtf8();
    const QByteArray utf8After = QString::fromUtf8("[NASTAVENI]\r\nAlarmText=Zvoním\r\nAlarmPov=1\r\n").toUtf8();
    // Encodes the text, with the byte order mark in front if mark is true. The encoder's result is
    // converted on the spot, because it is only a recipe that refers to the encoder and the text.
    const auto unicode = [](const QString &text, QStringEncoder::Encoding encoding, bool mark) {
        QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return QByteArray(encoder(text));
    };
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + utf8 << "\xEF\xBB\xBF" + utf8After;
    QTest::newRow("UTF-8 without a mark") << utf8 << utf8After;
    // The type is spelled out in the first pair only; the list takes its element type from there.
    for (const auto &[name, encoding] : {std::pair{"UTF-16 LE", QStringEncoder::Utf16LE},
                                         {"UTF-16 BE", QStringEncoder::Utf16BE},
                                         {"UTF-32 LE", QStringEncoder::Utf32LE},
                                         {"UTF-32 BE", QStringEncoder::Utf32BE}}) {
        const QString text = QString::fromUtf8(utf8), textAfter = QString::fromUtf8(utf8After);
        QTest::addRow("%s", name) << unicode(text, encoding, true) << unicode(textAfter, encoding, true);
        // Without a mark the encoding has to be told from the bytes, and the write must not add a
        // mark that the file did not have.
        QTest::addRow("%s without a mark", name) << unicode(text, encoding, false) << unicode(textAfter, encoding, false);
        // After the mark, U+FEFF is text: lost, "\xFF\xFE" and a NUL character
        // at the start would read as UTF-32.
        const QString second = QChar(0xFEFF) + QStringLiteral("\r\n");
        QTest::addRow("%s, U+FEFF after the mark", name) << unicode(second + text, encoding, true)
                                                        << unicode(second + textAfter, encoding, true);
    }
    // The new key goes after Interval=5, the last line of the section, and ends in CR like the
    // rest.
    QTest::newRow("CR line ends") << QByteArray("[NASTAVENI]\rAlarmText=Vst\xE1vej\rInterval=5\r")
                                  << QByteArray("[NASTAVENI]\rAlarmText=Zvon\xEDm\rInterval=5\rAlarmPov=1\r");
    QTest::newRow("Windows-1250, LF line ends") << QByteArray("[NASTAVENI]\nAlarmText=Vst\xE1vej\n")
                                                << QByteArray("[NASTAVENI]\nAlarmText=Zvon\xEDm\nAlarmPov=1\n");
}

void TestIniFile::otherEditorsFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, after);

    IniFile ini = fileWith(file);
    QVERIFY(ini.Readable());
    QCOMPARE(ini.ReadString(Nastaveni, "AlarmText", DefaultText), QString::fromUtf8("Vstávej"));
    // One update mixes a key that exists with a new one: AlarmText is replaced where it stands,
    // and AlarmPov goes below the section's last line.
    IniUpdate update;
    update.WriteString("AlarmText", QString::fromUtf8("Zvoním"));
    update.WriteBool("AlarmPov", true);
    ini.Write(Nastaveni, update);
    QCOMPARE(contents(path()), after);
    QCOMPARE(ini.ReadString(Nastaveni, "AlarmText", DefaultText), QString::fromUtf8("Zvoním"));
}

// "RŮŽE" in Windows-1250 is valid UTF-8 (U+064E after the R), but no Czech text.
// Windows-1250 text that happens to be valid UTF-8 stays Windows-1250.
void TestIniFile::czechCapitalsStayWindows1250_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("RŮŽE") << QByteArray("R\xD9\x8E\x45") << QString::fromUtf8("RŮŽE");
    // The bytes C8 85 are also valid UTF-8, for U+0205: 8 * 64 + 5 = 517, or 0x205. Being valid
    // UTF-8 is therefore not enough to call a file UTF-8.
    QTest::newRow("Č before an ellipsis") << QByteArray("Bod \xC8\x85") << QString::fromUtf8("Bod Č…");
}

void TestIniFile::czechCapitalsStayWindows1250()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    IniFile ini = fileWith("[NASTAVENI]\r\nAlarmText=" + bytes + "\r\n");
    QCOMPARE(ini.ReadString(Nastaveni, "AlarmText", DefaultText), text);
    // Writes another key, so the line with the Czech text has to come through byte for byte: a
    // wrong guess at the encoding may show only once the file is written again.
    ini.WriteBool(Nastaveni, "AlarmPov", true);
    QCOMPARE(contents(path()), "[NASTAVENI]\r\nAlarmText=" + bytes + "\r\nAlarmPov=1\r\n");
}

// A file that is there but cannot be read gives defaults and is never written
// over: a write would put defaults where the user's settings are.
void TestIniFile::unreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no permission to read") << "no permission";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    // NUL bytes that are no UTF-16 or UTF-32 text: writing after them would
    // add an 8-bit section to a file that some other editor reads.
    QTest::newRow("NUL byte in an 8-bit file") << "nul";
    QTest::newRow("UTF-16 without a mark, cut short") << "odd utf-16";
}

void TestIniFile::unreadableFile()
{
    QFETCH(QString, kind);
    const QByteArray old = "[NASTAVENI]\r\nInterval=100\r\n";
    if (kind == "no permission") {
        if (runningAsRoot())
            QSKIP("root reads any file");
        putFile(path(), old);
        // Leaves the owner write permission only: a write could go ahead here, but it would not
        // know what it replaces.
        setMode(path(), 0200);
    } else if (kind == "fifo") {
        // Opening a FIFO for reading normally waits until someone opens it for writing, which
        // nobody does here. A plain open would hang the test, so the kind of file has to be known
        // first.
        QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    } else if (kind == "nul") {
        putFile(path(), old + '\0');
    } else if (kind == "odd utf-16") {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        // Drops the last byte, the zero half of the final LF, so that the bytes no longer divide
        // into whole UTF-16 units.
        putFile(path(), QByteArray(encoder(QString::fromLatin1(old))).chopped(1));
    } else {
        QVERIFY(QDir().mkdir(path()));
    }
    // For the file without read permission these bytes are of no use, so the last check compares
    // with old in that case.
    const QByteArray before = QFileInfo(path()).isFile() ? contents(path()) : NoFile; // a FIFO's would wait
    IniFile file(path());
    QVERIFY(!file.Readable());
    QCOMPARE(file.ReadString(Nastaveni, "Interval", DefaultText), DefaultText);
    QCOMPARE(writeError(file, "Interval", "5"), "Nastavení nelze uložit do souboru " + path() + ": soubor zůstává, jak byl");
    const QFileInfo after(path());
    // The FIFO and the folder must not have been replaced by a plain file, which a rename over the
    // FIFO would do.
    QCOMPARE(after.isFile(), kind == "no permission" || kind == "nul" || kind == "odd utf-16");
    // The mode is opened up only now, after the refused write, so that contents() can read the
    // file back.
    if (kind == "no permission")
        setMode(path(), 0600);
    if (after.isFile())
        QCOMPARE(contents(path()), kind == "no permission" ? old : before);
}

// CR, LF and CRLF each end a line, whatever mixture the file has; a write keeps
// every line and its own line end, and new lines end as the file's first line.
void TestIniFile::mixedLineEnds_data()
{
    QTest::addColumn<QByteArray>("before"); // AlarmHod=9 and AlarmMin=15
    QTest::addColumn<QString>("key"); // written "7"
    QTest::addColumn<QByteArray>("after");

    // The first line ends in LF, so the new line does too; the bare CR after AlarmHod=9 stays.
    QTest::newRow("bare CR in an LF file")
        << QByteArray("[NASTAVENI]\nAlarmHod=9\rAlarmMin=15\n") << "AlarmSec"
        << QByteArray("[NASTAVENI]\nAlarmHod=9\rAlarmMin=15\nAlarmSec=7\n");
    QTest::newRow("bare CR in a CRLF file, its key rewritten")
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\rAlarmMin=15\r\n") << "AlarmHod"
        << QByteArray("[NASTAVENI]\r\nAlarmHod=7\rAlarmMin=15\r\n");
    QTest::newRow("bare CR in a CRLF file, the key after it rewritten")
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\rAlarmMin=15\r\n") << "AlarmMin"
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\rAlarmMin=7\r\n");
    QTest::newRow("bare LF in a CRLF file")
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\nAlarmMin=15\r\n") << "AlarmSec"
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\nAlarmMin=15\r\nAlarmSec=7\r\n");
    // The first line sets the style, so a CR now finishes AlarmMin=15. The new line goes without
    // an end, as the file had none.
    QTest::newRow("CRLF in a CR file, no final line end")
        << QByteArray("[NASTAVENI]\rAlarmHod=9\r\nAlarmMin=15") << "AlarmSec"
        << QByteArray("[NASTAVENI]\rAlarmHod=9\r\nAlarmMin=15\rAlarmSec=7");
    // CR CR LF reads as a CR and then a CRLF, which makes two line ends with an empty line between
    // them.
    QTest::newRow("CR before a CRLF: a blank line between")
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\r\r\nAlarmMin=15\r\n") << "AlarmSec"
        << QByteArray("[NASTAVENI]\r\nAlarmHod=9\r\r\nAlarmMin=15\r\nAlarmSec=7\r\n");
    // LF CR is never one line end, only CR LF is. The CR here ends an empty line of its own.
    QTest::newRow("LF before a CR: a blank line between")
        << QByteArray("[NASTAVENI]\nAlarmHod=9\n\rAlarmMin=15") << "AlarmHod"
        << QByteArray("[NASTAVENI]\nAlarmHod=7\n\rAlarmMin=15");
    // The last line is already complete. An LF put after its CR to finish it would merge with it
    // into a CRLF and change a line end that has to stay.
    QTest::newRow("bare CR ends the file")
        << QByteArray("[NASTAVENI]\nAlarmHod=9\nAlarmMin=15\r") << "AlarmSec"
        << QByteArray("[NASTAVENI]\nAlarmHod=9\nAlarmMin=15\rAlarmSec=7\n");
    // A slash in this column names another section for the write. Both new lines end in CR because
    // the first line does, although the line just before them ends in LF.
    QTest::newRow("section line ended by a bare CR, new section")
        << QByteArray("[NASTAVENI]\rAlarmHod=9\nAlarmMin=15\n") << "WEB/Home"
        << QByteArray("[NASTAVENI]\rAlarmHod=9\nAlarmMin=15\n[WEB]\rHome=7\r");
}

void TestIniFile::mixedLineEnds()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);

    // "WEB/Home" is split into section WEB and key Home. A key without a slash stays under
    // NASTAVENI, and taking the last part below then gives the whole key.
    const QString section = key.contains(u'/') ? key.section(u'/', 0, 0) : Nastaveni;
    key = key.section(u'/', -1);
    IniFile file = fileWith(before);
    // Both keys are read before the write, which shows that the mixed line ends are understood and
    // not merely copied.
    QCOMPARE(file.ReadString(Nastaveni, "AlarmHod", DefaultText), "9");
    QCOMPARE(file.ReadString(Nastaveni, "AlarmMin", DefaultText), "15");

    file.WriteString(section, key, "7");

    QCOMPARE(contents(path()), after);
    QCOMPARE(file.ReadString(section, key, DefaultText), "7");
    // The key that was written reads "7" and the other keeps its value. In rows that write a third
    // key, both stay as they were.
    QCOMPARE(file.ReadString(Nastaveni, "AlarmHod", DefaultText), key == "AlarmHod" ? "7" : "9");
    QCOMPARE(file.ReadString(Nastaveni, "AlarmMin", DefaultText), key == "AlarmMin" ? "7" : "15");
}

// A line break in a value would make the rest of it a line of its own (a
// pasted "Vstavej\nAlarmPov=0" a key): the whole write is refused, naming the
// key and what it holds, and the file stays as it was.
void TestIniFile::lineBreakInValueRefused_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("what");

    const QByteArray file = "[NASTAVENI]\r\nAlarmPov=1\r\nAlarmText=Zvon\xEDm\r\n";
    const QString lineEnd = QString::fromUtf8("konec řádku");
    QTest::newRow("LF") << file << "Vstavej\nAlarmPov=0" << lineEnd;
    QTest::newRow("CR") << file << "Vstavej\rAlarmPov=0" << lineEnd;
    // The rest of this value would be a section line, and keys written after it would fall under
    // [WEB].
    QTest::newRow("CRLF") << file << "Vstavej\r\n[WEB]" << lineEnd;
    QTest::newRow("line break alone") << file << "\n" << lineEnd;
    // A break at the very end is refused like one in the middle; it is not trimmed off to let the
    // write go on.
    QTest::newRow("line break at the end") << file << "Vstavej\r\n" << lineEnd;
    QTest::newRow("no file yet") << NoFile << "Vstavej\nAlarmPov=0" << lineEnd;
    // A NUL would make the file unreadable from then on.
    QTest::newRow("NUL") << file << QString::fromUtf16(u"Zvon\0m", 6) << "znak NUL";
}

void TestIniFile::lineBreakInValueRefused()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QString, what);

    if (before != NoFile)
        putFile(path(), before);
    IniFile file(path());
    // The refused key stands between two good ones, so a save that stopped half-way or just left
    // that key out would show in the bytes.
    IniUpdate update;
    update.WriteString("Font", "Arial"); // before the refused key: not written either
    update.WriteString("AlarmText", value);
    update.WriteBool("OnTop", true);
    QString error;
    try {
        file.Write(Nastaveni, update);
    } catch (const AppError &refused) {
        error = refused.message();
    }

    QCOMPARE(error, QString::fromUtf8("Hodnotu klíče AlarmText nelze zapsat do souboru s nastavením: obsahuje ") + what);
    QCOMPARE(contents(path()), before);
    // A write of the single key is refused with the same message as the update.
    QCOMPARE(writeError(file, "AlarmText", value), error);
    QCOMPARE(contents(path()), before);
    // Where there was no file, the folder must still be empty: the refusal comes without a new
    // file or anything else beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before == NoFile ? QStringList() : QStringList{QStringLiteral("tikotron.ini")});
}

// "Mañana å.wav" has letters that Windows-1250 lacks: a file in the code page
// (a new one is) cannot hold it and would store "Ma?ana ?.wav"; a Unicode file
// keeps it, and UTF-8 without a mark takes the mark with it, so that it is not
// read as Windows-1250 next time. Czech text fits every file.
void TestIniFile::textBeyondCodePage_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file yet
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QByteArray>("after"); // the file once AlarmFile=text is written

    const QString spanish = QString::fromUtf8("Mañana å.wav");
    const QString czech = QString::fromUtf8("Žluťoučký kůň.wav");
    const QByteArray utf8 = QString::fromUtf8("[NASTAVENI]\r\nAlarmText=Vstávej\r\n").toUtf8();
    const QByteArray windows = "[NASTAVENI]\r\nAlarmText=Vst\xE1vej\r\n";
    // Encodes with a mark, both for the file before and for the one expected after, so that the
    // two differ only in the added line.
    const auto utf16 = [](const QString &text) {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    const QString utf8Text = QString::fromUtf8(utf8);
    // Two letters are missing from the code page, the "ñ" and the "å", and each becomes one "?".
    QTest::newRow("no file") << QByteArray() << spanish << false << QByteArray("[NASTAVENI]\r\nAlarmFile=Ma?ana ?.wav\r\n");
    QTest::newRow("Windows-1250") << windows << spanish << false << windows + "AlarmFile=Ma?ana ?.wav\r\n";
    // Plain ASCII bytes are the same in Windows-1250 and in UTF-8; such a file counts as
    // Windows-1250, so it cannot hold the text either.
    QTest::newRow("ASCII") << QByteArray("[NASTAVENI]\r\n") << spanish << false << QByteArray("[NASTAVENI]\r\nAlarmFile=Ma?ana ?.wav\r\n");
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + utf8 << spanish << true
                                       << "\xEF\xBB\xBF" + utf8 + "AlarmFile=" + spanish.toUtf8() + "\r\n";
    // The file comes without a mark and leaves with one, the only case in this table where a write
    // changes the start of a file that was there.
    QTest::newRow("UTF-8 without a mark") << utf8 << spanish << true
                                          << "\xEF\xBB\xBF" + utf8 + "AlarmFile=" + spanish.toUtf8() + "\r\n";
    QTest::newRow("UTF-16") << utf16(utf8Text) << spanish << true << utf16(utf8Text + "AlarmFile=" + spanish + "\r\n");
    QTest::newRow("Czech, no file") << QByteArray() << czech << true << "[NASTAVENI]\r\nAlarmFile=" + ToWindows1250(czech) + "\r\n";
    // Czech text is still recognised as UTF-8 without help, so no mark is added here.
    QTest::newRow("Czech, UTF-8 without a mark") << utf8 << czech << true << utf8 + "AlarmFile=" + czech.toUtf8() + "\r\n";
}

void TestIniFile::textBeyondCodePage()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(bool, held);
    QFETCH(QByteArray, after);

    // isNull() is needed because a null QByteArray compares equal to an empty one, and the null
    // one means that there is no file.
    IniFile ini = file.isNull() ? IniFile(path()) : fileWith(file);
    QCOMPARE(ini.CanHold(text), held);
    // Written whatever CanHold said, to see that its answer was right: the last check wants the
    // same text back exactly when held is true.
    ini.WriteString(Nastaveni, "AlarmFile", text);
    QCOMPARE(contents(path()), after);
    QCOMPARE(ini.ReadString(Nastaveni, "AlarmFile", DefaultText) == text, held);
}

// Runs without an application object, as nothing in these tests waits for events or signals.
QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
