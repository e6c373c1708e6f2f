// The sound player, for real: play_and_hear.sh runs this beside a sound server
// whose sink it records. TIKOTRON_SOUND names a short tone to play.
#include "platform/AppError.h"
#include "platform/MediaPlayer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generous: only a player that never finishes runs into it.
constexpr int PlayBoundMs = 20000;

QString OpenError(MediaPlayer &player)
{
    try {
        player.Open();
    } catch (const AppError &error) {
        return error.message();
    }
    return QStringLiteral("(opened)");
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

    MediaPlayer *MP1 = nullptr;
    QString tone;

private slots:
    void init()
    {
        tone = qEnvironmentVariable("TIKOTRON_SOUND");
        QVERIFY2(QFile::exists(tone), "TIKOTRON_SOUND names no file: run play_and_hear.sh");
        MP1 = new MediaPlayer;
    }

    void cleanup()
    {
        delete MP1;
        MP1 = nullptr;
    }

    // Heard by the script: the tone twice, the second time from its beginning.
    void playsOnceAndAgainAfterTheEnd()
    {
        MP1->setFileName(tone);
        MP1->Open();
        QVERIFY(MP1->isOpen());
        QSignalSpy finished(MP1, &MediaPlayer::Finished);
        MP1->PlayButton.click();
        QVERIFY(MP1->isPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, PlayBoundMs);
        QVERIFY(!MP1->isPlaying());
        MP1->Play();
        QVERIFY(MP1->isPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, PlayBoundMs);
    }

    void stopStops()
    {
        MP1->setFileName(tone);
        MP1->Open();
        MP1->Play();
        QVERIFY(MP1->isPlaying());
        MP1->StopButton.click();
        QVERIFY(!MP1->isPlaying());
    }

    // A refused file leaves nothing open: Play does nothing, and the next
    // good file opens as usual.
    void refusedFileThrowsPlayersMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // empty: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "chybi.wav" << QByteArray() << "Resource not found.";
        QTest::newRow("not audio") << "text.wav" << QByteArray("Toto není zvuk.\n")
                                   << "Could not determine type of stream.";
    }

    void refusedFileThrowsPlayersMessage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        MP1->setFileName(tone);
        MP1->Open();
        MP1->setFileName(path);
        QCOMPARE(OpenError(*MP1), message);
        QVERIFY(!MP1->isOpen());
        MP1->PlayButton.click();
        QVERIFY(!MP1->isPlaying());
        MP1->setFileName(tone);
        QCOMPARE(OpenError(*MP1), "(opened)");
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
