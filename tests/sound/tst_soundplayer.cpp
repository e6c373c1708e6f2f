// The settings dialog's player, for real: play_and_hear.sh runs this beside a
// sound server whose sink it records. TIKOTRON_SOUND names a short tone to play.
#include "alarm/AlarmSound.h"
#include "platform/toolkit/MediaPlayer.h"
#include "sound/SoundProtocol.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generous: only a player that never finishes runs into it.
constexpr int PlayBoundMs = 20000;

QString MappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

    MediaPlayer *MP1 = nullptr;
    QString tone;

    void openTone()
    {
        MP1->setFileName(tone);
        MP1->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!MP1->isOpening(), 2 * SoundHelper::AnswerTimeoutMs);
        QVERIFY(MP1->isOpen());
    }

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
        openTone();
        QSignalSpy finished(MP1, &MediaPlayer::Finished);
        MP1->PlayButton.click();
        QVERIFY(MP1->isPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, PlayBoundMs);
        QVERIFY(!MP1->isPlaying());
        MP1->Play();
        QVERIFY(MP1->isPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, PlayBoundMs);
    }

    // The player and the audio libraries live in the helper, never in the clock.
    void clockNeverMapsTheSoundLibraries()
    {
        openTone();
        QSignalSpy finished(MP1, &MediaPlayer::Finished);
        MP1->Play();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, PlayBoundMs);
        const QString maps = MappedLibraries();
        for (const char *library : {"libQt6Multimedia", "libgst", "libpulse", "libasound"})
            QVERIFY2(!maps.contains(QLatin1String(library)), library);
    }

    void stopStops()
    {
        openTone();
        QSignalSpy finished(MP1, &MediaPlayer::Finished);
        MP1->Play();
        QVERIFY(MP1->isPlaying());
        MP1->StopButton.click();
        QVERIFY(!MP1->isPlaying());
        QTest::qWait(1000); // longer than the tone: a play not stopped would finish
        QCOMPARE(finished.count(), 0);
    }

    // A refused file is reported (with whatever words the sound library has
    // for it) and leaves nothing open: Play does nothing, and the next good
    // file opens as usual.
    void refusedFileIsReportedAndClosesThePlayer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // empty: no such file
        QTest::newRow("missing") << "chybi.wav" << QByteArray();
        QTest::newRow("not audio") << "text.wav" << QByteArray("Toto není zvuk.\n");
    }

    void refusedFileIsReportedAndClosesThePlayer()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        openTone();
        QSignalSpy failed(MP1, &MediaPlayer::OpenFailed);
        MP1->setFileName(path);
        MP1->Open();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 2 * SoundHelper::AnswerTimeoutMs);
        QCOMPARE(failed.constFirst().at(0).toString(), path);
        QVERIFY(!failed.constFirst().at(1).toString().trimmed().isEmpty());
        QVERIFY(!MP1->isOpen());
        MP1->PlayButton.click();
        QVERIFY(!MP1->isPlaying());
        openTone();
    }

    // A ring whose file goes in the middle of it goes on with the default
    // sound: no silence, and no word of a sound server away.
    void ringOfAFileGoneGoesOnWithTheDefault()
    {
        QTemporaryDir folder;
        const QString chosen = folder.filePath(QStringLiteral("chosen.wav"));
        QVERIFY(QFile::copy(tone, chosen));
        AlarmSound ring;
        QSignalSpy answers(&ring.Helper(), &SoundHelper::Answered);
        QSignalSpy away(&ring, &AlarmSound::ServerAway);
        QSignalSpy silence(&ring, &AlarmSound::Silent);
        ring.Start(chosen, tone);
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, PlayBoundMs);
        QCOMPARE(answers.at(0).at(1).toString(), QString());
        QVERIFY(QFile::remove(chosen));
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, PlayBoundMs);
        QCOMPARE(answers.at(1).at(1).toString(), QString());
        QVERIFY(ring.IsRinging());
        QCOMPARE(away.count(), 0);
        QCOMPARE(silence.count(), 0);
        ring.Stop();
    }

    // Last, as it waits for the helper to give up: with nothing to play, it
    // ends by itself, and the next sound starts it again.
    void idleHelperEndsAndComesBack()
    {
        openTone();
        QVERIFY(MP1->Helper().IsRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!MP1->Helper().IsRunning(), SoundProtocol::IdleExitMs + 10000);
        QSignalSpy finished(MP1, &MediaPlayer::Finished);
        MP1->Play();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, PlayBoundMs);
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
