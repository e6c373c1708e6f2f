/*
 * Checks CheckWebAddress as a plain function from text to result: either an accepted address with
 * its URL, or a refusal with a reason and an empty URL. Each of the two tests takes its rows from
 * the _data function of the same name, so a new case is one more row.
 */
#include "about/WebAddress.h"

#include <QTest>

class TestWebAddress : public QObject
{
    Q_OBJECT

private slots:
    void webPagesAreAccepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("https") << "https://example.org/" << QUrl("https://example.org/");
        QTest::newRow("http with query") << "http://example.org/a?b=c#d" << QUrl("http://example.org/a?b=c#d");
        // QUrl lowers the case of scheme and host, so the expected address is in lower case.
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.ORG" << QUrl("https://example.org");
        QTest::newRow("blanks around") << "  https://example.org/x \t" << QUrl("https://example.org/x");
        QTest::newRow("port") << "http://localhost:8080/" << QUrl("http://localhost:8080/");
        // A text without a scheme is taken as http, here and with a path in the next row.
        QTest::newRow("no scheme") << "www.example.cz" << QUrl("http://www.example.cz");
        QTest::newRow("no scheme, with path") << " example.cz/cesta?a=1 " << QUrl("http://example.cz/cesta?a=1");
    }

    void webPagesAreAccepted()
    {
        QFETCH(QString, text);
        QFETCH(QUrl, url);
        const WebAddress address = CheckWebAddress(text);
        // If an address is refused, the reason is printed with the failure.
        QVERIFY2(address.accepted(), qPrintable(address.refusal));
        QCOMPARE(address.url, url);
    }

    void otherAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        // Only a fragment of the message is compared, enough to tell the three kinds of refusal
        // apart.
        QTest::addColumn<QString>("reason");
        const QString notWeb = QStringLiteral("nevede na webovou stránku");
        const QString invalid = QStringLiteral("není platná webová adresa");
        QTest::newRow("local file") << "file:///etc/passwd" << notWeb;
        QTest::newRow("script") << "javascript:alert(1)" << notWeb;
        QTest::newRow("ftp") << "ftp://example.org/" << notWeb;
        QTest::newRow("network share") << "smb://server/share" << notWeb;
        QTest::newRow("other program's scheme") << "mailto:someone@example.org" << notWeb;
        QTest::newRow("no scheme, no host") << "/etc/passwd" << invalid;
        QTest::newRow("no host") << "http:///etc/passwd" << invalid;
        QTest::newRow("scheme alone") << "https://" << invalid;
        QTest::newRow("blank inside") << "https://example.org/ & rm -rf ~" << invalid;
        QTest::newRow("command line option") << "--new-window https://example.org" << invalid;
        QTest::newRow("empty") << "" << QStringLiteral("prázdná");
        QTest::newRow("blanks only") << "   " << QStringLiteral("prázdná");
    }

    void otherAddressesAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        const WebAddress address = CheckWebAddress(text);
        QVERIFY(!address.accepted());
        // With no URL left in a refused result, a caller that skips the accepted() check has
        // nothing to open.
        QVERIFY(address.url.isEmpty());
        QVERIFY2(address.refusal.contains(reason), qPrintable(address.refusal));
        // The message has to quote the address without the blanks around it. For the "blanks only"
        // row nothing remains to be quoted, and the reason above is the real check.
        QVERIFY2(address.refusal.contains(text.trimmed()), qPrintable(address.refusal));
    }
};

// The function returns values and opens no window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestWebAddress)
#include "tst_webaddress.moc"
