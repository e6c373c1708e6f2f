/*
 * Runs ParseRequest over a table of request lines: Qt Test calls parse() once for each row that
 * parse_data() adds. Valid rows must give back the expected kind and second, and the others must
 * give no request at all. No helper process, timer or system clock takes part, so the limits can
 * be tested to the second.
 */
#include "wake/WakeProtocol.h"

#include <QTest>

// What the wake helper takes from a line, read at a fixed second.
class TestWakeProtocol : public QObject
{
    Q_OBJECT

    static constexpr std::int64_t Now = 1800000000;

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind"); // -1: refused
        QTest::addColumn<qint64>("epoch");

        // ArmLine ends its line with a newline, which ParseRequest would refuse as a non-digit, so
        // it is cut off.
        const auto arm = [](std::int64_t epoch) { return QByteArray::fromStdString(WakeProtocol::ArmLine(epoch)).chopped(1); };
        QTest::newRow("an hour ahead") << arm(Now + 3600) << int(WakeProtocol::Request::Arm) << qint64(Now + 3600);
        QTest::newRow("a minute ahead") << arm(Now + 60) << int(WakeProtocol::Request::Arm) << qint64(Now + 60);
        // Both limits are inclusive: 1800691200 passes here, and one second more is refused below.
        QTest::newRow("eight days ahead") << arm(Now + 8 * 86400) << int(WakeProtocol::Request::Arm) << qint64(Now + 8 * 86400);
        QTest::newRow("under a minute") << arm(Now + 59) << -1 << qint64(0);
        QTest::newRow("in the past") << arm(Now - 3600) << -1 << qint64(0);
        QTest::newRow("too far ahead") << arm(Now + 8 * 86400 + 1) << -1 << qint64(0);
        // At 24 characters this passes the length check; the overflow guard stops it at the 19th
        // digit, before epoch is multiplied.
        QTest::newRow("overflow") << QByteArray("arm 99999999999999999999") << -1 << qint64(0);
        QTest::newRow("sign") << QByteArray("arm +1800003600") << -1 << qint64(0);
        QTest::newRow("no number") << QByteArray("arm ") << -1 << qint64(0);
        QTest::newRow("trailing blank") << QByteArray("arm 1800003600 ") << -1 << qint64(0);
        QTest::newRow("garbage") << QByteArray("arm 18000x3600") << -1 << qint64(0);
        QTest::newRow("another word") << QByteArray("wake 1800003600") << -1 << qint64(0);
        // The zeros leave the value an hour ahead, so only the length, 54 characters against 32,
        // gets it refused.
        QTest::newRow("too long") << QByteArray("arm ") + QByteArray(40, '0') + "1800003600" << -1 << qint64(0);
        QTest::newRow("disarm") << QByteArray("disarm") << int(WakeProtocol::Request::Disarm) << qint64(0);
        QTest::newRow("disarm with more") << QByteArray("disarm 1") << -1 << qint64(0);
        QTest::newRow("empty") << QByteArray() << -1 << qint64(0);
    }

    void parse()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(qint64, epoch);
        const auto request = WakeProtocol::ParseRequest(std::string_view(line.constData(), line.size()), Now);
        // Arm is 0 and Disarm 1, so -1 can't collide with a kind.
        QCOMPARE(request.has_value(), kind >= 0);
        if (!request)
            return;
        QCOMPARE(int(request->kind), kind);
        QCOMPARE(qint64(request->epochSeconds), epoch);
    }
};

QTEST_GUILESS_MAIN(TestWakeProtocol)
#include "tst_wakeprotocol.moc"
