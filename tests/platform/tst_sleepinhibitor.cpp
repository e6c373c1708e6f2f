#include "platform/desktop/SleepInhibitor.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The locks that keep the machine up for the alarm, against a stand-in logind
// on a system bus of the test's own.
class TestSleepInhibitor : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QProcess bus;
    QProcess logind;
    QString record;

    QList<QJsonObject> calls() const
    {
        QList<QJsonObject> found;
        QFile file(record);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    found << QJsonDocument::fromJson(line).object();
        return found;
    }

    QStringList callsOf(const QString &kind) const
    {
        QStringList whats;
        for (const QJsonObject &call : calls())
            if (call[u"call"].toString() == kind)
                whats << call[u"what"].toString() + u'/' + call[u"mode"].toString();
        return whats;
    }

private slots:
    // Before the first use of the system bus: Qt connects it once for the process.
    void initTestCase()
    {
        const QString config = folder.filePath(QStringLiteral("system.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A bus of the test's own, with no services to start on demand.
        file.write(QStringLiteral("<busconfig><listen>unix:path=%1/system_bus_socket</listen><auth>EXTERNAL</auth>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                  "</policy></busconfig>\n").arg(folder.path()).toUtf8());
        file.close();
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address")});
        QVERIFY(bus.waitForReadyRead(5000));
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.readLine().trimmed());
        record = folder.filePath(QStringLiteral("locks"));
        logind.setProcessChannelMode(QProcess::ForwardedChannels);
        logind.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(LOGIN1_SERVER), record, QStringLiteral("--refuse-lid")});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    }

    void cleanupTestCase()
    {
        logind.kill();
        logind.waitForFinished();
        bus.kill();
        bus.waitForFinished();
    }

    void holdsSleepAndIdleUntilReleased()
    {
        SleepInhibitor inhibitor;
        inhibitor.Hold();
        QTRY_COMPARE_WITH_TIMEOUT(callsOf(QStringLiteral("Inhibit")),
                                  (QStringList{"sleep:idle/block", "handle-lid-switch/block"}), 10000);
        // The lid switch refused, sleep and idle are held all the same.
        QTRY_COMPARE(inhibitor.LocksHeld(), 1);
        QCOMPARE(callsOf(QStringLiteral("Released")), QStringList{});
        inhibitor.Hold(); // held already: no second lock
        inhibitor.Release();
        QTRY_COMPARE(callsOf(QStringLiteral("Released")), QStringList{"sleep:idle/"});
        QCOMPARE(callsOf(QStringLiteral("Inhibit")).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSleepInhibitor)
#include "tst_sleepinhibitor.moc"
