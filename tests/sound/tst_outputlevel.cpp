/*
 * Checks how OutputRaise lifts a quiet or muted output for a ring and later undoes it, using
 * levels made up here. For() takes a sink name and its level and gives a raise holding the level
 * before and the level set, or nothing when the output is loud enough. RestoreFrom() weighs the
 * level found afterwards against those two, and ToText() and FromText() carry a raise through
 * text.
 */
#include "sound/OutputLevel.h"

#include <QTest>

Q_DECLARE_METATYPE(OutputLevel)

// What a ring does to the output it plays on, and what it puts back.
class TestOutputLevel : public QObject
{
    Q_OBJECT

    static constexpr quint32 Norm = OutputLevel::VolumeNorm;

private slots:
    void raise_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QList<quint32>>("volumes");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<QList<quint32>>("setVolumes");

        QTest::newRow("muted at full") << true << QList<quint32>{Norm, Norm} << true << QList<quint32>{Norm, Norm};
        QTest::newRow("at 0 %") << false << QList<quint32>{0, 0} << true << QList<quint32>{Norm / 2, Norm / 2};
        // The loudest channel goes to half of Norm and the others by the same factor: Norm/4 and
        // Norm/8 both double, to Norm/2 and Norm/4.
        QTest::newRow("at 20 %, balance kept") << false << QList<quint32>{Norm / 4, Norm / 8} << true
                                               << QList<quint32>{Norm / 2, Norm / 4};
        QTest::newRow("muted at 20 %") << true << QList<quint32>{Norm / 5} << true << QList<quint32>{Norm / 2};
        // Half is already enough when not muted, so there is no raise and nothing to put back
        // later.
        QTest::newRow("at 50 %") << false << QList<quint32>{Norm / 2, Norm / 2} << false << QList<quint32>{};
        QTest::newRow("above full") << false << QList<quint32>{Norm * 3 / 2} << false << QList<quint32>{};
    }

    void raise()
    {
        QFETCH(bool, muted);
        QFETCH(QList<quint32>, volumes);
        QFETCH(bool, raised);
        QFETCH(QList<quint32>, setVolumes);
        const auto raise = OutputRaise::For(QStringLiteral("sink"), OutputLevel{muted, volumes});
        QCOMPARE(raise.has_value(), raised);
        // An empty optional must not be dereferenced below.
        if (!raise)
            return;
        QVERIFY(!raise->set.muted);
        QCOMPARE(raise->set.volumes, setVolumes);
        QCOMPARE(raise->before, (OutputLevel{muted, volumes}));
    }

    // Only what the ring set and nobody changed since goes back.
    void restore_data()
    {
        QTest::addColumn<OutputLevel>("now");
        QTest::addColumn<OutputLevel>("restored");
        const OutputLevel set{false, {Norm / 2, Norm / 2}};
        QTest::newRow("as the ring left it") << set << OutputLevel{true, {Norm / 10, Norm / 10}};
        // Mute and volumes are judged separately: the volumes differ from the set ones and stay at
        // Norm, while the untouched mute returns to true.
        QTest::newRow("volume turned by the user") << OutputLevel{false, {Norm, Norm}} << OutputLevel{true, {Norm, Norm}};
        QTest::newRow("muted by the user") << OutputLevel{true, {Norm / 2, Norm / 2}}
                                           << OutputLevel{true, {Norm / 10, Norm / 10}};
    }

    void restore()
    {
        QFETCH(OutputLevel, now);
        QFETCH(OutputLevel, restored);
        // Must yield the same set level as the table's: Norm/10 is raised to Norm/2 and unmuted.
        const auto raise = OutputRaise::For(QStringLiteral("sink"), OutputLevel{true, {Norm / 10, Norm / 10}});
        QVERIFY(raise);
        QCOMPARE(raise->RestoreFrom(now), restored);
    }

    void keptAsText()
    {
        // The space in the sink name and the unequal channels must survive the text.
        const auto raise = OutputRaise::For(QStringLiteral("alsa_output.pci-0000 00:1f.3"), OutputLevel{true, {7, 9}});
        QVERIFY(raise);
        const auto read = OutputRaise::FromText(raise->ToText());
        QVERIFY(read);
        QCOMPARE(read->sink, raise->sink);
        QCOMPARE(read->before, raise->before);
        QCOMPARE(read->set, raise->set);
        QVERIFY(!OutputRaise::FromText("sink x\nbefore loud 1\nset unmuted 2\n"));
        // Two volumes before but one set: the channel counts must agree.
        QVERIFY(!OutputRaise::FromText("sink x\nbefore muted 1 2\nset unmuted 2\n"));
        QVERIFY(!OutputRaise::FromText(""));
    }
};

QTEST_GUILESS_MAIN(TestOutputLevel)
#include "tst_outputlevel.moc"
