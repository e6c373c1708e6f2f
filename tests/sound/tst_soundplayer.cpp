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

bool Loaded(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(library);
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

    // First of all: Qt Multimedia and the audio libraries under it come in
    // with the first Open, not with the player.
    void soundSystemLoadsAtTheFirstOpen()
    {
        QVERIFY(!Loaded(QStringLiteral("libQt6Multimedia")));
        MP1->setFileName(tone);
        MP1->Open();
        QVERIFY(Loaded(QStringLiteral("/tikotron-sound.so")));
        QVERIFY(Loaded(QStringLiteral("libQt6Multimedia")));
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

    // A refused file throws (with whatever words the sound library has for
    // it) and leaves nothing open: Play does nothing, and the next good file
    // opens as usual.
    void refusedFileThrowsAndClosesThePlayer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // empty: no such file
        QTest::newRow("missing") << "chybi.wav" << QByteArray();
        QTest::newRow("not audio") << "text.wav" << QByteArray("Toto není zvuk.\n");
    }

    void refusedFileThrowsAndClosesThePlayer()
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
        MP1->setFileName(tone);
        MP1->Open();
        MP1->setFileName(path);
        const QString error = OpenError(*MP1);
        QVERIFY2(error != "(opened)", qPrintable(path));
        QVERIFY(!error.trimmed().isEmpty());
        QVERIFY(!MP1->isOpen());
        MP1->PlayButton.click();
        QVERIFY(!MP1->isPlaying());
        MP1->setFileName(tone);
        QCOMPARE(OpenError(*MP1), "(opened)");
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
