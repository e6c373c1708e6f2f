#include "settings/Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// Our table against Qt's own converter (ICU), which wrote and read the
// settings file before: every byte and every character go the same way.
class TestWindows1250 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QStringDecoder("windows-1250").isValid())
            QSKIP("this Qt has no Windows-1250 converter to compare with");
    }

    void everyByteReadsAsQtReadsIt()
    {
        QStringDecoder decoder("windows-1250", QStringConverter::Flag::Stateless);
        for (int code = 0; code < 256; ++code) {
            const char byte = char(code);
            const QString expected = decoder.decode(QByteArrayView(&byte, 1));
            QVERIFY2(FromWindows1250(QByteArrayView(&byte, 1)) == expected, qPrintable(QString::number(code, 16)));
        }
    }

    // Qt's converter puts the control character SUB where the code page has no
    // character, which the file always held as "?". It leaves out the characters
    // that are never shown (joiners, direction marks): Windows, and we, write "?".
    void everyCharacterIsWrittenAsBefore()
    {
        QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
        for (int code = 0; code < 0x10000; ++code) {
            const QChar character{char16_t(code)};
            if (character.isSurrogate() || code == 0x1A)
                continue;
            QByteArray expected = QByteArray(encoder.encode(QStringView(&character, 1))).replace('\x1A', '?');
            if (expected.isEmpty())
                expected = "?";
            QVERIFY2(ToWindows1250(QStringView(&character, 1)) == expected, qPrintable(QString::number(code, 16)));
        }
    }

    void czechTextGoesThereAndBack()
    {
        const QString text = QStringLiteral("Zvoním! Příliš žluťoučký kůň úpěl ďábelské ódy – „ano“ € ×");
        const QByteArray bytes = ToWindows1250(text);
        QCOMPARE(bytes.size(), text.size());
        QVERIFY(!bytes.contains('?'));
        QCOMPARE(FromWindows1250(bytes), text);
    }

    void charactersOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Chinese") << QStringLiteral("a中b") << QByteArray("a?b");
        QTest::newRow("beyond 65 536: one character") << QString::fromUtf8("a\xF0\x9F\x98\x80") << QByteArray("a?");
        QTest::newRow("lone high surrogate") << (QStringLiteral("a") + QChar(0xD800) + u'b') << QByteArray("a?b");
        QTest::newRow("lone low surrogate at the end") << (QStringLiteral("a") + QChar(0xDC00)) << QByteArray("a?");
        QTest::newRow("control character SUB stays") << QStringLiteral("a\x1A") << QByteArray("a\x1A");
    }

    void charactersOutsideTheCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ToWindows1250(text), bytes);
    }
};

QTEST_MAIN(TestWindows1250)
#include "tst_windows1250.moc"
