// Inputs on which the fuzz targets (fuzz/) found the settings file at fault,
// kept as cases.
#include "settings/IniFile.h"
#include "../support/FileBytes.h"

#include <QTemporaryDir>
#include <QTest>

// Each row writes one key and checks that another key, already in the file, reads the same
// afterwards.
class TestFuzzCases : public QObject
{
    Q_OBJECT

private slots:
    void writeKeepsOtherKeys_data();
    void writeKeepsOtherKeys();
};

void TestFuzzCases::writeKeepsOtherKeys_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("otherSection");
    QTest::addColumn<QString>("otherKey");

    // A bare "\r" that ends the file ends its last line.
    QTest::newRow("bare CR ends the file, LF file, section appended") << QByteArray("[S]\nA=1\r") << "T" << "B" << "S" << "A";
    // The section line ends in CRLF and the last line in a bare CR, so the file mixes two line
    // ends.
    QTest::newRow("bare CR ends the file, CRLF file, section appended")
        << QByteArray("[S]\r\nA=1\r") << "T" << "B" << "S" << "A";
    // The new key joins the section that holds A, so its line has to start after the bare CR.
    QTest::newRow("bare CR ends the file, key appended") << QByteArray("[S]\nA=1\r") << "S" << "B" << "S" << "A";
}

void TestFuzzCases::writeKeepsOtherKeys()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, otherSection);
    QFETCH(QString, otherKey);

    QTemporaryDir dir;
    const QString path = dir.filePath("tikotron.ini");
    putFile(path, before);
    IniFile ini(path);
    // Read before the write, so that the reader is compared with itself: the row need not say
    // which value the other key has, only that the write leaves it alone.
    const QString other = ini.ReadString(otherSection, otherKey, "<missing>");

    ini.WriteString(section, key, "2");

    QCOMPARE(ini.ReadString(section, key, "<missing>"), QStringLiteral("2"));
    QCOMPARE(ini.ReadString(otherSection, otherKey, "<missing>"), other);
}

QTEST_GUILESS_MAIN(TestFuzzCases)
#include "tst_fuzzcases.moc"
