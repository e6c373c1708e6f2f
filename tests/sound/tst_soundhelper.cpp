// The clock's side of the sound helper, against stand-in helpers (shell
// scripts) that answer, refuse, hang, crash, end or start slowly; and the
// ring's choice between the chosen and the default sound.
#include "alarm/AlarmSound.h"
#include "sound/SoundHelper.h"
#include "sound/SoundProtocol.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Every stand-in first counts its start and notes its process id.
QString WriteStandIn(const QTemporaryDir &folder, const QByteArray &body)
{
    const QString path = folder.filePath(QStringLiteral("tikotron-sound"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho x >>starts\necho $$ >pid\n" + body + "\n");
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

int Lines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lines << line.trimmed();
    return lines;
}

// Long enough for a hung helper to be given up twice.
constexpr int AnswerBoundMs = 3 * SoundHelper::AnswerTimeoutMs;

} // namespace

class TestSoundHelper : public QObject
{
    Q_OBJECT

private slots:
    void protocolLinesCarryAnyFileName_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << "/home/jana/budík.wav";
        QTest::newRow("spaces and percent") << "/tmp/a b/100 %.wav";
        QTest::newRow("newline") << "/tmp/a\nplay /etc/passwd";
        QTest::newRow("empty") << "";
    }

    void protocolLinesCarryAnyFileName()
    {
        QFETCH(QString, argument);
        const QByteArray line = SoundProtocol::Line(SoundProtocol::Ring, argument);
        QCOMPARE(line.count('\n'), 1);
        QVERIFY(line.endsWith('\n'));
        const SoundProtocol::Message message = SoundProtocol::Parse(line);
        QCOMPARE(message.word, QByteArray(SoundProtocol::Ring));
        QCOMPARE(message.argument, argument);
    }

    // Whatever the helper does, the answer comes, and a failed helper is
    // started once more for the request.
    void requestIsAnswered_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: no helper at all
        QTest::addColumn<QString>("error");   // the start of it; empty: done
        QTest::addColumn<int>("starts");
        QTest::newRow("answers") << QByteArray("while read -r l; do echo ok; done") << "" << 1;
        QTest::newRow("refuses") << QByteArray("while read -r l; do echo error Resource%20not%20found.; done")
                                 << "Resource not found." << 1;
        QTest::newRow("hangs") << QByteArray("while read -r l; do :; done") << "program tikotron-sound neodpověděl" << 2;
        QTest::newRow("crashes") << QByteArray("read -r l; kill -SEGV $$") << "program tikotron-sound spadl" << 2;
        QTest::newRow("ends") << QByteArray("read -r l; exit 3") << "program tikotron-sound skončil (3)" << 2;
        QTest::newRow("crashes once") << QByteArray("[ $(wc -l <starts) -gt 1 ] || kill -SEGV $$\n"
                                                    "while read -r l; do echo ok; done")
                                      << "" << 2;
        // A megabyte without a line end is no answer, however long the clock waited.
        QTest::newRow("writes without line ends")
            << QByteArray("read -r l; head -c 1048576 /dev/zero | tr '\\0' x; while read -r l; do :; done")
            << "program tikotron-sound porušil protokol" << 2;
        QTest::newRow("starts slowly") << QByteArray("sleep 1; while read -r l; do echo ok; done") << "" << 1;
        QTest::newRow("missing") << QByteArray() << "program " << 0;
    }

    void requestIsAnswered()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(int, starts);
        QTemporaryDir folder;
        SoundHelper helper;
        helper.setProgram(body.isEmpty() ? folder.filePath(QStringLiteral("tikotron-sound")) : WriteStandIn(folder, body));
        QSignalSpy answered(&helper, &SoundHelper::Answered);
        helper.Request(SoundProtocol::Check, QStringLiteral("/tmp/zvuk.wav"));
        QCOMPARE(answered.count(), 0); // never at once: the clock does not wait
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, AnswerBoundMs);
        QCOMPARE(answered.constFirst().at(0).toByteArray(), QByteArray(SoundProtocol::Check));
        const QString said = answered.constFirst().at(1).toString();
        QVERIFY2(error.isEmpty() ? said.isEmpty() : said.startsWith(error), qPrintable(said));
        QCOMPARE(Lines(folder.filePath(QStringLiteral("starts"))), starts);
    }

    // Unasked, a line without end is the helper's end as well.
    void unaskedEndlessLineEndsTheHelper()
    {
        QTemporaryDir folder;
        SoundHelper helper;
        helper.setProgram(WriteStandIn(folder, "read -r l; echo ok; head -c 1048576 /dev/zero | tr '\\0' x; sleep 30"));
        QSignalSpy answered(&helper, &SoundHelper::Answered);
        QSignalSpy lost(&helper, &SoundHelper::Lost);
        helper.Request(SoundProtocol::Check, QStringLiteral("/tmp/zvuk.wav"));
        QTRY_COMPARE(answered.count(), 1);
        QTRY_COMPARE(lost.count(), 1);
        QVERIFY(!helper.IsRunning());
    }

    // Requests go one at a time, in their order, each with its own answer.
    void requestsGoInTurn()
    {
        QTemporaryDir folder;
        SoundHelper helper;
        helper.setProgram(WriteStandIn(folder, "while read -r l; do echo \"$l\" >>requests; sleep 0.2; echo ok; done"));
        QSignalSpy answered(&helper, &SoundHelper::Answered);
        helper.Request(SoundProtocol::Check, QStringLiteral("a"));
        helper.Request(SoundProtocol::Play, QStringLiteral("b"));
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 2, AnswerBoundMs);
        QCOMPARE(answered.at(1).at(0).toByteArray(), QByteArray(SoundProtocol::Play));
        QCOMPARE(ReadLines(folder.filePath(QStringLiteral("requests"))), QStringList({"check a", "play b"}));
    }

    // A helper busy with a request is not waited for: Stop kills it.
    void stopKillsABusyHelper()
    {
        QTemporaryDir folder;
        SoundHelper helper;
        helper.setProgram(WriteStandIn(folder, "while read -r l; do :; done"));
        QSignalSpy answered(&helper, &SoundHelper::Answered);
        helper.Request(SoundProtocol::Ring, QStringLiteral("/tmp/zvuk.wav"));
        QTRY_VERIFY(QFile::exists(folder.filePath(QStringLiteral("pid"))));
        const pid_t pid = ReadLines(folder.filePath(QStringLiteral("pid"))).value(0).toInt();
        QVERIFY(pid > 0);
        helper.Stop();
        QVERIFY(!helper.IsRunning());
        QTRY_VERIFY(kill(pid, 0) != 0);
        QTest::qWait(SoundHelper::AnswerTimeoutMs + 500);
        QCOMPARE(answered.count(), 0);
        QCOMPARE(Lines(folder.filePath(QStringLiteral("starts"))), 1);
    }

    // The ring asks for the chosen file, for the default sound when the
    // chosen one cannot play (at once, or gone in the middle of the ring), and
    // says why when neither can.
    void ringFallsBackToTheDefaultSound_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("reason");
        QTest::newRow("chosen plays") << "good.wav" << "default.oga" << QStringList{"good.wav"} << false << "";
        QTest::newRow("chosen missing") << "missing.wav" << "default.oga" << QStringList{"default.oga"} << false << "";
        QTest::newRow("chosen a folder") << "." << "default.oga" << QStringList{"default.oga"} << false << "";
        QTest::newRow("chosen refused") << "bad.wav" << "default.oga" << QStringList{"bad.wav", "default.oga"} << false << "";
        QTest::newRow("both refused") << "bad.wav" << "bad.oga" << QStringList{"bad.wav", "bad.oga"} << true << "refused";
        QTest::newRow("the default chosen") << "bad.oga" << "bad.oga" << QStringList{"bad.oga"} << true << "refused";
        QTest::newRow("chosen gone in the ring") << "gone.wav" << "default.oga" << QStringList{"gone.wav", "default.oga"} << false << "";
        QTest::newRow("both gone in the ring") << "gone.wav" << "gone.oga" << QStringList{"gone.wav", "gone.oga"} << true << "gone";
    }

    void ringFallsBackToTheDefaultSound()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, fallback);
        QFETCH(QStringList, asked);
        QFETCH(bool, silent);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        for (const char *name : {"good.wav", "bad.wav", "default.oga", "bad.oga", "gone.wav", "gone.oga"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        AlarmSound sound;
        sound.Helper().setProgram(WriteStandIn(folder, "while read -r word file; do\n"
                                                       "  echo \"$word $file\" >>requests\n"
                                                       "  case $file in *bad*) echo error refused ;; *gone*) echo ok; echo failed gone ;; *) echo ok ;; esac\n"
                                                       "done"));
        QSignalSpy answers(&sound.Helper(), &SoundHelper::Answered);
        QSignalSpy silence(&sound, &AlarmSound::Silent);
        QSignalSpy ringing(&sound, &AlarmSound::RingingChanged);
        sound.Start(folder.filePath(chosen), folder.filePath(fallback));
        QVERIFY(sound.IsRinging());
        QStringList expected;
        for (const QString &file : asked)
            expected << QString::fromUtf8(SoundProtocol::Line(SoundProtocol::Ring, folder.filePath(file)).trimmed());
        if (silent)
            expected << "stop"; // nothing plays, but the helper is told so all the same
        QTRY_COMPARE_WITH_TIMEOUT(ReadLines(folder.filePath(QStringLiteral("requests"))), expected, AnswerBoundMs);
        QTRY_COMPARE(answers.count(), asked.size());
        QCOMPARE(silence.count(), silent ? 1 : 0);
        QCOMPARE(sound.IsRinging(), !silent);
        if (silent)
            QCOMPARE(silence.constFirst().at(0).toString(), reason);
        sound.Stop();
        QVERIFY(!sound.IsRinging());
        QCOMPARE(ringing.count(), 2); // on, then off once
        // Answered, the helper is told to stop; busy, it would have been killed.
        if (!silent)
            QTRY_COMPARE(ReadLines(folder.filePath(QStringLiteral("requests"))).value(asked.size()), "stop");
    }

    // The helper tells of the sound server away and back after every answer:
    // the ring passes both on, in their order, and a stopped one neither.
    void serverAwayAndBackReachTheRingOnly()
    {
        QTemporaryDir folder;
        QFile sound(folder.filePath(QStringLiteral("ring.wav")));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        AlarmSound ring;
        ring.Helper().setProgram(WriteStandIn(folder, "while read -r l; do echo ok; echo away; echo back; done"));
        QStringList told;
        connect(&ring, &AlarmSound::ServerAway, this, [&] { told << "away"; });
        connect(&ring, &AlarmSound::ServerBack, this, [&] { told << "back"; });
        QSignalSpy helperBack(&ring.Helper(), &SoundHelper::ServerBack);
        ring.Start(sound.fileName(), sound.fileName());
        QTRY_COMPARE_WITH_TIMEOUT(told, (QStringList{"away", "back"}), AnswerBoundMs);
        ring.Stop();
        QTRY_COMPARE_WITH_TIMEOUT(helperBack.count(), 2, AnswerBoundMs);
        QCOMPARE(told, (QStringList{"away", "back"}));
    }
};

QTEST_MAIN(TestSoundHelper)
#include "tst_soundhelper.moc"
