#include "alarm/AlarmTime.h"
#include "alarm/TfAlarm.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/toolkit/ErrorBox.h"
#include "sound/SoundProtocol.h"
#include "settings/TfNastaveni.h"
#include "../support/ErrorBoxes.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include <sys/stat.h>

namespace {

// Types the text into the time prompt and confirms it; remembers what it offered.
struct PromptAnswer
{
    QString typed;
    bool accept = true;
    QString offered;

    void operator()(QWidget *modal)
    {
        auto *prompt = qobject_cast<QInputDialog *>(modal);
        if (!prompt) {
            modal->close();
            return;
        }
        offered = prompt->textValue();
        prompt->setTextValue(typed);
        accept ? prompt->accept() : prompt->reject();
    }
};

} // namespace

class TestAlarm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<TfCifernik1> window;
    std::unique_ptr<TfNastaveni> settings;
    std::unique_ptr<TfAlarm> dialog;

    void start(const QStringList &stored = {})
    {
        startUnshown(stored);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // As start, where the settings' error boxes take the activation.
    void startBesideBoxes(const QStringList &stored)
    {
        startUnshown(stored);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The forms made and the settings read, the main window not yet shown.
    void startUnshown(const QStringList &stored)
    {
        if (!folder)
            folder = std::make_unique<TestProgramFolder>();
        if (!stored.isEmpty())
            folder->writeSettings(stored);
        window = std::make_unique<TfCifernik1>();
        fCifernik1 = window.get();
        now = QDateTime::currentDateTime();
        window->WallClock = [this] { return now; };
        window->Nakresli_Hodiny();
        settings = std::make_unique<TfNastaveni>();
        fNastaveni = settings.get();
        dialog = std::make_unique<TfAlarm>();
        fAlarm = dialog.get();
        // As the program connects them.
        QObject::connect(&dialog->Sound, &AlarmSound::RingingChanged, &settings->MP1.PlayButton, &QWidget::setDisabled);
    }

    // The wall clock that the alarm check reads.
    QDateTime now;

    // Rings as ringNow does, and leaves the dialog in its first second, in
    // which it takes no answer.
    void ringUnsettled()
    {
        // A minute on from the wall clock seen last: one alarm time rings once.
        now = std::max(QDateTime::currentDateTime(), now.addSecs(60));
        const QTime alarm = now.time().addSecs(30);
        ClockState.AlarmHod = uint16_t(alarm.hour());
        ClockState.AlarmMin = uint16_t(alarm.minute());
        ClockState.AlarmSec = uint16_t(alarm.second());
        window->ArmAlarm();
        now = now.addSecs(30);
        // Through RunHandler, as the Alarm timer's tick runs it.
        RunHandler([this] { window->Do_Alarm(); });
    }

    // Sets the alarm half a minute ahead and lets the next check see that time
    // come: the check rings. The dialog's first second is over at once.
    void ringNow()
    {
        ringUnsettled();
        dialog->Settle();
    }

    // The wall clock at 'moment' through one check of the Alarm timer; whether
    // it rang. The dialog of an earlier ring is put away first.
    bool ringsAt(const QDateTime &moment)
    {
        dialog->hide();
        now = moment;
        RunHandler([this] { window->Do_Alarm(); });
        dialog->Settle();
        return dialog->isVisible();
    }

    // A regular alarm of Monday to Friday at 07:30:00 that rings on Monday
    // 14 December 2026.
    void ringOnMonday()
    {
        start({"AlarmPov=1", "AlarmHod=7", "AlarmMin=30", "AlarmSec=0", "AlarmDny=1111100", "Zdrimnout=5"});
        now = monday(7, 29, 59);
        window->ArmAlarm();
        QVERIFY(ringsAt(monday(7, 30, 0)));
    }

    static QDateTime monday(int h, int m, int s, int days = 0)
    {
        return QDateTime(QDate(2026, 12, 14).addDays(days), QTime(h, m, s));
    }

    void verifyPairing(bool on)
    {
        QCOMPARE(ClockState.AlarmPov, on);
        QCOMPARE(window->Budk1->isChecked(), on);
        QCOMPARE(window->Cas_Alarmu->isEnabled(), on);
        QCOMPARE(window->Image1.isVisible(), on);
        QCOMPARE(window->Alarm.isActive(), on);
        QCOMPARE(window->windowTitle().startsWith("Tikotron - (Alarm: "), on);
    }

    // A key event at a window-system time, to whatever in the dialog takes
    // keys, with the shortcut check that comes before a press.
    void sendKey(int key, QEvent::Type type, ulong timestamp, bool autoRepeat = false)
    {
        QWidget *receiver = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        if (type == QEvent::KeyPress) {
            QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, text, autoRepeat);
            override.setTimestamp(timestamp);
            QApplication::sendEvent(receiver, &override);
        }
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(receiver, &event);
    }

    void setAlarm(QTime alarm)
    {
        ClockState.AlarmHod = uint16_t(alarm.hour());
        ClockState.AlarmMin = uint16_t(alarm.minute());
        ClockState.AlarmSec = uint16_t(alarm.second());
    }

    // Lets the Alarm timer's check run now, as its aimed moment would, and waits
    // until it has run: it aims the timer anew.
    void checkNow()
    {
        window->Alarm.start(0);
        QTRY_VERIFY(!window->Alarm.isActive() || window->Alarm.interval() > 0);
    }

private slots:
    // The sound helper started by a ring finds no sound server: every ring is silent.
    void initTestCase()
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    }

    void cleanup()
    {
        CloseErrorBoxes();
        fAlarm = nullptr;
        fNastaveni = nullptr;
        fCifernik1 = nullptr;
        dialog.reset();
        settings.reset();
        window.reset();
        folder.reset();
    }

    void switchPairsEverythingAndSaves()
    {
        start({"AlarmHod=6", "AlarmMin=30", "AlarmSec=0"});
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
        verifyPairing(true);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 06:30:00)"));
        QCOMPARE(folder->value("AlarmPov"), "1");
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
        verifyPairing(false);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron"));
        QCOMPARE(folder->value("AlarmPov"), "0");
    }

    void promptSetsTimeAndShowsItInCaption()
    {
        start({"AlarmPov=1"});
        PromptAnswer answer{"7:05", true, {}};
        ModalAnswerer answerer(std::ref(answer));
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(answer.offered, QStringLiteral("20:00:00"));
        QCOMPARE(ClockState.AlarmHod, 7);
        QCOMPARE(ClockState.AlarmMin, 5);
        QCOMPARE(ClockState.AlarmSec, 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 07:05:00)"));
        QCOMPARE(folder->value("AlarmHod"), "7");
        QCOMPARE(folder->value("AlarmMin"), "5");

        answer.typed = "8:00";
        answer.accept = false;
        window->Cas_Alarmu->trigger();
        QCOMPARE(answer.offered, QStringLiteral("07:05:00"));
        QCOMPARE(ClockState.AlarmHod, 7); // cancel keeps the time
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 07:05:00)"));
    }

    void promptTakesDottedTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("H.MM") << "7.30" << "Tikotron - (Alarm: 07:30:00)";
        QTest::newRow("HH.MM.SS") << "07.30.15" << "Tikotron - (Alarm: 07:30:15)";
        QTest::newRow("H:MM") << "7:30" << "Tikotron - (Alarm: 07:30:00)";
        QTest::newRow("H.MM with a leading zero") << "7.05" << "Tikotron - (Alarm: 07:05:00)";
    }

    void promptTakesDottedTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        start({"AlarmPov=1"});
        PromptAnswer answer{typed, true, {}};
        ModalAnswerer answerer(std::ref(answer));
        window->Cas_Alarmu->trigger();
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(folder->value("AlarmHod"), "7");
    }

    void rejectedTimeChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("word") << "abc";
        QTest::newRow("date alone") << "2026-12-15";
        QTest::newRow("comma") << "7,30";
        QTest::newRow("one-digit minutes") << "7.5";
        QTest::newRow("full date") << "7.05.2026";
    }

    void rejectedTimeChangesNothing()
    {
        QFETCH(QString, typed);
        start({"AlarmPov=1", "AlarmHod=6"});
        const QByteArray before = [] { QFile f(SettingsPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        PromptAnswer answer{typed, true, {}};
        QStringList errors;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                errors << box->text();
                box->close();
            } else {
                answer(modal);
            }
        });
        window->Cas_Alarmu->trigger();
        QCOMPARE(errors, QStringList{"„" + typed + "“ není platný čas: čas budíku zůstává, jak byl."});
        QCOMPARE(ClockState.AlarmHod, 6);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 06:00:00)"));
        QFile file(SettingsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // The check goes on: an unanswered ring stops no ring after it.
    void ringShowsTheDialogAndGoesOnWatching()
    {
        start({"AlarmPov=1", "AlarmText=Vstávej!", "AlarmPlay=0"});
        ringNow();
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(dialog->lAlarm.text(), QStringLiteral("Vstávej!"));
        QVERIFY(window->Alarm.isActive());
        QVERIFY(ClockState.AlarmPov);
        QVERIFY(window->Budk1->isChecked());
    }

    void alarmDueWhileStartingRingsOnceTheFormsExist()
    {
        start({"AlarmPov=1", "AlarmText=Vstávej!", "AlarmPlay=0"});
        fAlarm = nullptr; // the alarm dialog is made last at start-up
        ringNow();
        QVERIFY(!dialog->isVisible());
        QVERIFY(window->Alarm.isActive());
        fAlarm = dialog.get();
        RunHandler([this] { window->Do_Alarm(); });
        QVERIFY(dialog->isVisible());
    }

    // A sound that cannot play at a ring opens no box: the ring's dialog is
    // what the user must see. Anything but a regular file is not even handed
    // to the player (a FIFO would block it): the default sound rings instead.
    // The start has told of it already.
    void unusableSoundRingsWithoutErrorBox_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::newRow("missing file") << "missing.wav";
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("not a sound") << "text.wav";
    }

    void unusableSoundRingsWithoutErrorBox()
    {
        QFETCH(QString, sound);
        folder = std::make_unique<TestProgramFolder>();
        const QString path = folder->path() + u'/' + sound;
        if (sound == "folder")
            QVERIFY(QDir().mkdir(path));
        if (sound == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (sound == "text.wav")
            QVERIFY(QFile::copy(QFINDTESTDATA("tst_alarm.cpp"), path));
        startBesideBoxes({"AlarmPov=1", "AlarmText=", "AlarmPlay=1", "AlarmFile=" + path});
        QTRY_VERIFY(!settings->MP1.isOpening());
        // Each told once at the start, in a box that holds nothing.
        QTRY_COMPARE(ErrorBoxes().size(), 1);
        QVERIFY(ErrorBoxes().constFirst()->text().startsWith("Zvuk budíku " + path + " nelze přehrát ("));
        QVERIFY(!ErrorBoxes().constFirst()->isModal());
        const int startupBoxes = ErrorBoxes().size();
        ringNow();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->lAlarm.text(), QString());
        QVERIFY(dialog->Sound.IsRinging());
        // No sound server here: the default sound fails too, and the ring says so.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->lSound.isHidden(), 4 * SoundHelper::AnswerTimeoutMs);
        QCOMPARE(ErrorBoxes().size(), startupBoxes);
    }

    // The stored sound is checked as the clock starts; its refusal is shown
    // once, without stopping the clock, naming the file and the alarm.
    void soundThatCannotPlayIsShownOnce()
    {
        const QString sound = QFINDTESTDATA("tst_alarm.cpp");
        start({"AlarmPov=1", "AlarmPlay=1", "AlarmFile=" + sound});
        QTRY_COMPARE(ErrorBoxes().size(), 1);
        QMessageBox *box = ErrorBoxes().constFirst();
        QVERIFY(!box->isModal());
        QVERIFY2(box->text().startsWith("Zvuk budíku " + sound + " nelze přehrát ("), qPrintable(box->text()));
        box->close();
        settings->show(); // opening the settings again: the same file is not reported again
        QTRY_VERIFY(!settings->MP1.isOpening());
        QTest::qWait(100);
        QVERIFY(ErrorBoxes().isEmpty());
        QVERIFY(settings->Controls().cFont.count() > 0);
        settings->hide();
        ringNow();
        QVERIFY(dialog->isVisible());
        QTest::qWait(100);
        QVERIFY(ErrorBoxes().isEmpty());
    }

    // A path longer than a short text rings whole, as the settings show it.
    void longSoundPathRings()
    {
        folder = std::make_unique<TestProgramFolder>();
        QString path = folder->path();
        while (path.size() < 300 - 101)
            path += u'/' + QString(std::min<qsizetype>(100, 300 - 101 - path.size()), u'z');
        QVERIFY(QDir().mkpath(path));
        path += u'/' + QString(300 - 1 - path.size() - 4, u'a') + ".wav";
        QCOMPARE(path.size(), 300);
        QFile sound(path);
        QVERIFY(sound.open(QIODevice::WriteOnly));
        sound.close();
        start({"AlarmPov=1", "AlarmText=", "AlarmPlay=1", "AlarmFile=" + path});
        const QString requests = folder->path() + "/requests";
        const QString helper = folder->path() + "/tikotron-sound";
        QFile script(helper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nwhile read -r word file; do echo \"$word $file\" >>'" + QFile::encodeName(requests)
                     + "'; echo ok; done\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        dialog->Sound.Helper().setProgram(helper);
        ringNow();
        QVERIFY(dialog->Sound.IsRinging());
        QTRY_VERIFY(QFile::exists(requests));
        QFile asked(requests);
        QVERIFY(asked.open(QIODevice::ReadOnly));
        const SoundProtocol::Message ring = SoundProtocol::Parse(asked.readLine());
        QCOMPARE(ring.word, QByteArray(SoundProtocol::Ring));
        QCOMPARE(ring.argument, path);
    }

    void ringPlaysTheSoundOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("play");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }

    // The ring's sound, not the settings' preview: the preview cannot play
    // over it, and every answer stops it.
    void ringPlaysTheSoundOnlyWhenAsked()
    {
        QFETCH(bool, play);
        const QString sound = QStringLiteral("/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga");
        QVERIFY(QFileInfo::exists(sound));
        startBesideBoxes({"AlarmPov=1", "AlarmFile=/nonexistent/ring.wav"});
        ClockState.AlarmPlay = play;
        ClockState.AlarmFile = sound;
        ringNow();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->Sound.IsRinging(), play);
        QCOMPARE(settings->MP1.PlayButton.isEnabled(), !play);
        QVERIFY(!settings->MP1.isOpen());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->Sound.IsRinging());
        QVERIFY(settings->MP1.PlayButton.isEnabled());
    }

    void alarmFromTheMenuPlaysUnlessTheFileSaysNot_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("play");
        QTest::newRow("fresh folder") << QStringList() << true;
        QTest::newRow("AlarmPlay=0") << QStringList{"AlarmPlay=0"} << false;
    }

    // Switched on from the menu at its stored time, the alarm rings with the
    // sound theme's alarm; the desktop is asked for no sound of its own only
    // while the clock plays one.
    void alarmFromTheMenuPlaysUnlessTheFileSaysNot()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, play);
        start(stored);
        now = QDateTime(QDate(2026, 12, 14), QTime(19, 59, 0));
        window->Budk1->trigger();
        QVERIFY(window->Budk1->isChecked());
        QSignalSpy rang(dialog.get(), &TfAlarm::Rang);
        now = QDateTime(QDate(2026, 12, 14), QTime(20, 0, 0));
        RunHandler([this] { window->Do_Alarm(); });
        QVERIFY(dialog->isVisible());
        QCOMPARE(rang.count(), 1);
        QCOMPARE(rang.at(0).at(0).value<DesktopNotification>().silent, play);
        QCOMPARE(dialog->Sound.IsRinging(), play);
        dialog->Settle();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->Sound.IsRinging());
    }

    // With no sound server nothing can play: the dialog says so under the text.
    void silentRingSaysWhy()
    {
        start({"AlarmPov=1", "AlarmPlay=1", "AlarmText=Vstávej"});
        ringNow();
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->lSound.isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->lSound.isHidden(), 4 * SoundHelper::AnswerTimeoutMs);
        QVERIFY2(dialog->lSound.text().startsWith("Zvuk budíku nelze přehrát: "), qPrintable(dialog->lSound.text()));
        QVERIFY(dialog->lSound.geometry().top() >= dialog->lAlarm.geometry().bottom());
        QVERIFY(dialog->Button1.geometry().top() >= dialog->lSound.geometry().bottom());
        QVERIFY(dialog->rect().contains(dialog->Button1.geometry()));
        QVERIFY(!dialog->Sound.IsRinging());
        dialog->Button2.click();
        ringNow(); // a new ring starts without the old line
        QVERIFY(dialog->lSound.isHidden());
    }

    // A ring that leaves the next ring as it was leaves the caption and the hint.
    void ringWhileInTrayLeavesTheHint()
    {
        start({"AlarmPov=1", "AlarmHod=7", "AlarmMin=0", "AlarmSec=0"});
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 59));
        window->ArmAlarm();
        window->SetTrayHint("Tikotron - (Alarm: 06:30:00)"); // not the caption, which a ring would put there
        window->hide();
        QVERIFY(ringsAt(now.addSecs(1)));
        QVERIFY(dialog->isVisible());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->TrayIcon1.toolTip(), QStringLiteral("Tikotron - (Alarm: 06:30:00)"));
    }

    void switchOffAnswer_data()
    {
        QTest::addColumn<int>("key"); // 0: the button; -1: the close box
        QTest::newRow("button") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Alt+V") << (Qt::ALT | Qt::Key_V).toCombined();
        QTest::newRow("close box") << -1;
    }

    // Answered once the dialog's first second is over; in it, the same answer
    // leaves the dialog ringing.
    void switchOffAnswer()
    {
        QFETCH(int, key);
        start({"AlarmPov=1", "AlarmHod=6", "AlarmMin=30", "AlarmSec=15"});
        ringUnsettled();
        window->SetTrayHint("Tikotron - (Alarm: 06:30:00)"); // the answer must set it
        const auto answer = [&] {
            if (key > 0)
                QTest::keySequence(dialog.get(), QKeySequence(key));
            else if (key < 0)
                dialog->close(); // as the close box and Alt+F4 do
            else
                QTest::mouseClick(&dialog->Button1, Qt::LeftButton);
        };
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        answer();
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->Button1.isEnabled());
        QVERIFY(!dialog->Button1.isDown()); // a shortcut's click would come a moment later
        QVERIFY(ClockState.AlarmPov);
        QVERIFY(window->windowTitle().startsWith("Tikotron - (Alarm: "));

        dialog->Settle();
        answer();
        QTRY_VERIFY(!dialog->isVisible());
        verifyPairing(false);
        QCOMPARE(window->TrayIcon1.toolTip(), QStringLiteral("Tikotron"));
        QCOMPARE(folder->value("AlarmPov"), "0");
    }

    // The dialog's own clock ends its first second.
    void answersTakenAfterASecond()
    {
        start({"AlarmPov=1"});
        QElapsedTimer sinceRing;
        sinceRing.start();
        ringUnsettled();
        QVERIFY(!dialog->Button1.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Button1.isEnabled(), 5 * TfAlarm::SettleMs);
        QVERIFY2(sinceRing.elapsed() >= TfAlarm::SettleMs, qPrintable(QString::number(sinceRing.elapsed())));
        QVERIFY(dialog->Button2.isEnabled() && dialog->Button3.isEnabled());
    }

    void heldKeyNeverAnswers_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Space") << int(Qt::Key_Space); // the focused button answers its release
    }

    // A key held down since before the ring: after the first second, its
    // auto-repeat as X11 sends it (a release and a press of the same moment, not
    // always marked) and its last release leave the dialog; so does a new press
    // while the keyboard has not been quiet for a second; a press after such a
    // second answers.
    void heldKeyNeverAnswers()
    {
        QFETCH(int, key);
        start({"AlarmPov=1"});
        ringNow();
        sendKey(key, QEvent::KeyRelease, 500);
        sendKey(key, QEvent::KeyPress, 500);
        sendKey(key, QEvent::KeyRelease, 530, true);
        sendKey(key, QEvent::KeyPress, 530, true);
        sendKey(key, QEvent::KeyRelease, 900);
        sendKey(key, QEvent::KeyPress, 1000);
        sendKey(key, QEvent::KeyRelease, 1050);
        QVERIFY(dialog->isVisible());
        QVERIFY(ClockState.AlarmPov);

        sendKey(key, QEvent::KeyPress, 1050 + AnswerKeys::QuietMs);
        sendKey(key, QEvent::KeyRelease, 1100 + AnswerKeys::QuietMs);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!ClockState.AlarmPov);
    }

    // Typing that goes on into the dialog answers nothing; once the dialog is
    // clicked, the next key answers without a quiet second before it.
    void clickLetsTypingAnswer()
    {
        start({"AlarmPov=1"});
        ringNow();
        sendKey(Qt::Key_A, QEvent::KeyPress, 100);
        sendKey(Qt::Key_A, QEvent::KeyRelease, 150);
        sendKey(Qt::Key_Return, QEvent::KeyPress, 300);
        sendKey(Qt::Key_Return, QEvent::KeyRelease, 350);
        QVERIFY(dialog->isVisible());

        QTest::mouseClick(&dialog->Label1, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        sendKey(Qt::Key_Return, QEvent::KeyPress, 400);
        sendKey(Qt::Key_Return, QEvent::KeyRelease, 450);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!ClockState.AlarmPov);
    }

    // Each answer writes the alarm state at once: what the file holds is what was answered.
    void answersAreSaved_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("pov");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::newRow("switch off") << 1 << "0" << "23" << "57";
        QTest::newRow("snooze") << 2 << "1" << "0" << "2";
        QTest::newRow("repeat") << 3 << "1" << "23" << "57";
    }

    void answersAreSaved()
    {
        QFETCH(int, button);
        QFETCH(QString, pov);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        start({"AlarmPov=0", "AlarmHod=6", "AlarmMin=30", "AlarmSec=0", "Zdrimnout=5"});
        ringNow();
        now = QDateTime(QDate(2026, 12, 15), QTime(23, 57, 40)); // the moment of the answer
        ClockState.AlarmPov = false;
        ClockState.AlarmHod = 23;
        ClockState.AlarmMin = 57;
        ClockState.AlarmSec = 40;
        QPushButton *buttons[] = {&dialog->Button1, &dialog->Button2, &dialog->Button3};
        buttons[button - 1]->click();
        QCOMPARE(folder->value("AlarmPov"), pov);
        QCOMPARE(folder->value("AlarmHod"), hour);
        QCOMPARE(folder->value("AlarmMin"), minute);
        QCOMPARE(folder->value("AlarmSec"), "40");
    }

    void switchOffStoresTheWindowOnlyFromTheMenu_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("menu") << false;
        QTest::newRow("answer") << true;
    }

    // The menu's switch stores the window with the alarm, as the window's own
    // save does; the ring's answer stores the alarm's keys alone.
    void switchOffStoresTheWindowOnlyFromTheMenu()
    {
        QFETCH(bool, answer);
        start({"AlarmPov=1", "AlarmHod=6", "AlarmMin=30", "AlarmSec=0"});
        if (answer) {
            ringNow();
            dialog->Button1.click();
        } else {
            QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
        }
        QCOMPARE(folder->value("AlarmPov"), "0");
        QCOMPARE(folder->value("Width"), answer ? QStringLiteral("<missing>") : QString::number(window->OuterWidth()));
    }

    // Each answer of a regular alarm ends only the ring: the alarm stays on,
    // its stored time and days as they were, and rings on the next checked day.
    void regularAnswers_data()
    {
        QTest::addColumn<int>("answer"); // 1 to 3: the buttons; a key; -1: the close box
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("snoozeRings");
        const QString days = "Tikotron - (Alarm: 07:30:00 Po–Pá)";
        QTest::newRow("switch off") << 1 << days << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << days << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << days << false;
        QTest::newRow("close box") << -1 << days << false;
        QTest::newRow("snooze") << 2 << "Tikotron - (Alarm: 07:35:00)" << true;
        QTest::newRow("repeat") << 3 << days << false;
    }

    void regularAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, caption);
        QFETCH(bool, snoozeRings);
        ringOnMonday();
        window->SetTrayHint("Tikotron"); // the answer must set it
        if (answer > 3)
            QTest::keyClick(dialog.get(), Qt::Key(answer));
        else if (answer < 0)
            dialog->close();
        else
            QList{&dialog->Button1, &dialog->Button2, &dialog->Button3}[answer - 1]->click();
        QVERIFY(!dialog->isVisible());
        verifyPairing(true);
        QCOMPARE(window->windowTitle(), caption);
        if (answer != 3) // the repeat answer leaves the hint, as for the one-shot alarm
            QCOMPARE(window->TrayIcon1.toolTip(), caption);
        const QStringList keys = {"AlarmPov", "AlarmHod", "AlarmMin", "AlarmSec", "AlarmDny"};
        const QStringList stored = {"1", "7", "30", "0", "1111100"};
        for (int key = 0; key < keys.size(); ++key)
            QCOMPARE(folder->value(keys[key]), stored[key]);
        QVERIFY(!ringsAt(monday(7, 34, 59)));
        QCOMPARE(ringsAt(monday(7, 35, 0)), snoozeRings);
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: 07:30:00 Po–Pá)");
        QVERIFY(!ringsAt(monday(12, 0, 0)));
        QVERIFY(ringsAt(monday(7, 30, 0, 1)));
    }

    // A ring left unanswered stops no day after it; the days not checked stay silent.
    // Iconified while it rings, the dialog comes back by itself.
    void iconifiedRingComesBack()
    {
        ringOnMonday();
        dialog->showMinimized();
        QTRY_VERIFY(!dialog->isMinimized());
        QVERIFY(dialog->isVisible());
    }

    // Answered from the notification while iconified, the dialog is shown by
    // the next ring, not iconified.
    void nextRingShowsAnIconifiedDialog()
    {
        ringOnMonday();
        dialog->showMinimized();
        dialog->Answer("opakovat");
        QVERIFY(!dialog->isVisible());
        QVERIFY(ringsAt(monday(7, 30, 0, 1)));
        QVERIFY(!dialog->isMinimized());
    }

    void unansweredRegularRingGoesOn()
    {
        ringOnMonday();
        QVERIFY(window->Alarm.isActive());
        QVERIFY(ringsAt(monday(7, 30, 0, 4)));  // Friday
        QVERIFY(!ringsAt(monday(7, 30, 0, 5))); // Saturday
        QVERIFY(!ringsAt(monday(7, 30, 0, 6))); // Sunday
        QVERIFY(ringsAt(monday(7, 30, 0, 7)));  // Monday
    }

    // The caption and the tray hint after the answers to a regular alarm's ring
    // on Monday 07:30:00 (snooze 5 minutes), each at the moment of its ring:
    // "V", "Z", "O" the buttons; "s" the snooze's ring 5 minutes on; "u"
    // "Budit pravidelně" unticked in the settings; "t" 08:00 by the time
    // prompt, "f" by the settings. Both show the next ring, which then comes.
    void captionShowsTheNextRing_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QDateTime>("next");
        const QString days = "Tikotron - (Alarm: 07:30:00 Po–Pá)";
        QTest::newRow("switch off") << "V" << days << monday(7, 30, 0, 1);
        QTest::newRow("repeat") << "O" << days << monday(7, 30, 0, 1);
        QTest::newRow("snooze") << "Z" << "Tikotron - (Alarm: 07:35:00)" << monday(7, 35, 0);
        QTest::newRow("snooze rang, switch off") << "Z s V" << days << monday(7, 30, 0, 1);
        QTest::newRow("snooze rang, repeat") << "Z s O" << days << monday(7, 30, 0, 1);
        QTest::newRow("snooze rang, snooze") << "Z s Z" << "Tikotron - (Alarm: 07:40:00)" << monday(7, 40, 0);
        QTest::newRow("snooze rang, unanswered") << "Z s" << days << monday(7, 30, 0, 1);
        QTest::newRow("snooze, then one-shot") << "Z u" << "Tikotron - (Alarm: 07:35:00)" << monday(7, 35, 0);
        QTest::newRow("snooze, then one-shot, snooze rang") << "Z u s" << "Tikotron - (Alarm: 07:30:00)"
                                                            << monday(7, 30, 0, 1);
        QTest::newRow("snooze, then a new time by the prompt") << "Z t" << "Tikotron - (Alarm: 08:00:00 Po–Pá)"
                                                               << monday(8, 0, 0);
        QTest::newRow("snooze, then a new time in the settings") << "Z f" << "Tikotron - (Alarm: 08:00:00 Po–Pá)"
                                                                 << monday(8, 0, 0);
    }

    void captionShowsTheNextRing()
    {
        QFETCH(QString, steps);
        QFETCH(QString, caption);
        QFETCH(QDateTime, next);
        ringOnMonday();
        PromptAnswer answer{"8:00", true, {}};
        ModalAnswerer answerer(std::ref(answer));
        for (const QString &step : steps.split(u' ')) {
            if (step == "s") {
                QVERIFY(ringsAt(now.addSecs(5 * 60)));
            } else if (step == "u" || step == "f") {
                SettingsFile->WriteString("NASTAVENI", step == "u" ? "AlarmDny" : "AlarmHod", step == "u" ? "" : "8");
                SettingsFile->WriteString("NASTAVENI", step == "u" ? "AlarmMin" : "AlarmMin", step == "u" ? "30" : "0");
                window->Nakresli_Hodiny();
            } else if (step == "t") {
                window->Cas_Alarmu->trigger();
            } else {
                QList{&dialog->Button1, &dialog->Button2, &dialog->Button3}[QString("VZO").indexOf(step)]->click();
            }
        }
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->TrayIcon1.toolTip(), caption);
        QVERIFY(!ringsAt(next.addSecs(-1)));
        QVERIFY(ringsAt(next));
    }

    // A pending snooze outlives settings applied again, and a switch-off forgets it.
    void snoozeOutlivesAppliedSettings()
    {
        ringOnMonday();
        dialog->Button2.click();
        now = monday(7, 31, 0);
        window->Nakresli_Hodiny();
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: 07:35:00)");
        QVERIFY(ringsAt(monday(7, 35, 0)));
        dialog->Button2.click();
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: 07:40:00)");
        window->Budk1->trigger();
        window->Budk1->trigger();
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: 07:30:00 Po–Pá)");
        QVERIFY(!ringsAt(monday(7, 40, 0)));
    }

    // A one-shot snooze rings its minutes (within 1 to 99) after the answer,
    // to the second, however late the answer came; that moment is the stored time.
    void oneShotSnoozeRingsAfterTheAnswer_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("answeredAfter"); // seconds after the ring at 07:00:00
        QTest::addColumn<int>("ringsAfter");    // seconds after the answer
        QTest::newRow("answered at once") << "5" << 0 << 5 * 60;
        QTest::newRow("answered six minutes late") << "5" << 6 * 60 + 20 << 5 * 60;
        QTest::newRow("zero minutes") << "0" << 30 << 60;
        QTest::newRow("negative minutes") << "-3" << 30 << 60;
        QTest::newRow("more than a day") << "40000" << 30 << 99 * 60;
    }

    void oneShotSnoozeRingsAfterTheAnswer()
    {
        QFETCH(QString, minutes);
        QFETCH(int, answeredAfter);
        QFETCH(int, ringsAfter);
        start({"AlarmPov=1", "AlarmPlay=0", "AlarmHod=7", "AlarmMin=0", "AlarmSec=0", "Zdrimnout=" + minutes});
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 59));
        window->ArmAlarm();
        QVERIFY(ringsAt(now.addSecs(1)));
        now = now.addSecs(answeredAfter);
        dialog->Button2.click();
        const QDateTime rings = now.addSecs(ringsAfter);
        const QString caption = "Tikotron - (Alarm: " + rings.time().toString("HH:mm:ss") + ")";
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->TrayIcon1.toolTip(), caption);
        const QStringList stored = {folder->value("AlarmHod"), folder->value("AlarmMin"), folder->value("AlarmSec")};
        QCOMPARE(stored.join(u':'), rings.time().toString("H:m:s"));
        QVERIFY(!ringsAt(rings.addSecs(-1)));
        QVERIFY(ringsAt(rings));
    }

    // An unanswered one-shot ring stops no ring after it: the next day the
    // dialog, still open, rings again.
    void unansweredOneShotRingGoesOn()
    {
        start({"AlarmPov=1", "AlarmPlay=0", "AlarmHod=7", "AlarmMin=0", "AlarmSec=0"});
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 59));
        window->ArmAlarm();
        QSignalSpy rang(dialog.get(), &TfAlarm::Rang);
        for (const QDateTime &moment : {now.addSecs(1), now.addSecs(12 * 3600), now.addDays(1), now.addDays(1).addSecs(1)}) {
            now = moment;
            QVERIFY(window->Alarm.isActive());
            RunHandler([this] { window->Do_Alarm(); });
        }
        QCOMPARE(rang.count(), 2);
        QVERIFY(dialog->isVisible());
        verifyPairing(true);
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: 07:00:00)");
    }

    void refusedAnswerSaveIsShown()
    {
        start({"AlarmPov=1"});
        ringNow();
        QFile::remove(SettingsPath);
        QVERIFY(QDir().mkdir(SettingsPath)); // a folder in the file's place: every write is refused
        ModalAnswerer answerer;
        dialog->Button1.click();
        QCOMPARE(answerer.texts(), QStringList{"Nastavení nelze uložit do souboru " + SettingsPath + ": soubor zůstává, jak byl."});
        QVERIFY(!ClockState.AlarmPov);
    }

    void snoozeMovesTheAlarmTime()
    {
        start({"AlarmPov=1", "Zdrimnout=5"});
        ringNow();
        uint16_t hour = ClockState.AlarmHod, minute = ClockState.AlarmMin;
        const QTime expected = QTime(hour, minute, ClockState.AlarmSec).addSecs(5 * 60);
        dialog->Button2.click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(QTime(ClockState.AlarmHod, ClockState.AlarmMin, ClockState.AlarmSec), expected);
        const QString caption = "Tikotron - (Alarm: " + expected.toString("HH:mm:ss") + ")";
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->TrayIcon1.toolTip(), caption);
        verifyPairing(true);
    }

    void repeatWaitsForTheNextDay()
    {
        start({"AlarmPov=1"});
        now = QDateTime(QDate(2026, 12, 15), QTime(7, 59, 59));
        ClockState.AlarmHod = 8;
        ClockState.AlarmMin = 0;
        ClockState.AlarmSec = 0;
        window->ArmAlarm();
        now = now.addSecs(1);
        window->Do_Alarm();
        QVERIFY(dialog->isVisible());
        dialog->Settle();
        const QString caption = window->windowTitle();
        dialog->Button3.click();
        QVERIFY(window->Alarm.isActive());
        QCOMPARE(window->windowTitle(), caption);
        dialog->hide();
        window->Do_Alarm(); // the same second seen again: no ring at once
        QVERIFY(!dialog->isVisible());
        now = now.addSecs(1);
        window->Do_Alarm(); // nor in the seconds after it
        QVERIFY(!dialog->isVisible());
        now = now.addDays(1).addSecs(-1);
        window->Do_Alarm(); // but the next day
        QVERIFY(dialog->isVisible());
    }

    // The check waits for the second the alarm is due and wakes for nothing
    // before; the next ring is told (to the timer that wakes the machine).
    void checkIsAimedAtTheAlarm()
    {
        start({"AlarmPov=1"});
        QSignalSpy nextRing(window.get(), &TfCifernik1::NextRingChanged);
        setAlarm(QTime(7, 0, 0));
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 30));
        window->ArmAlarm();
        QVERIFY(window->Alarm.isSingleShot());
        QCOMPARE(window->Alarm.interval(), 30002);
        QCOMPARE(nextRing.last().at(0).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(7, 0, 0)));
        now = QDateTime(QDate(2026, 12, 15), QTime(5, 0, 0));
        window->ArmAlarm();
        QCOMPARE(window->Alarm.interval(), 2 * 3600 * 1000 + 2);
        checkNow();
        QCOMPARE(window->Alarm.interval(), 2 * 3600 * 1000 + 2);
        const qsizetype told = nextRing.size();
        checkNow();
        QCOMPARE(nextRing.size(), told); // the same ring is not told again
        window->Budk1->trigger();
        QVERIFY(!window->Alarm.isActive());
        QVERIFY(!nextRing.last().at(0).toDateTime().isValid());
        window->Budk1->trigger();
        // A new time is aimed at at once.
        PromptAnswer answer{"5:00:10", true, {}};
        ModalAnswerer answerer(std::ref(answer));
        window->Cas_Alarmu->trigger();
        QCOMPARE(window->Alarm.interval(), 10002);
    }

    // A hidden clock waits on the wall clock: its timer follows a resume or a set
    // clock at once. Its moment passed by the real clock, but not yet by this
    // test's, it fires once and waits again for the clock to move.
    void hiddenClockRingsWhenTheWallClockMoves()
    {
        start({"AlarmPov=1", "AlarmPlay=0"});
        setAlarm(QTime(7, 0, 0));
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 30));
        window->hide();
        QSignalSpy expired(&window->AlarmWall, &WallClockTimer::Expired);
        window->ArmAlarm();
        QVERIFY(expired.wait(5000));
        QVERIFY(!dialog->isVisible());
        QVERIFY(!expired.wait(300));
        // The machine resumes at the alarm's time; its monotonic timers stood still.
        window->Alarm.stop();
        now = QDateTime(QDate(2026, 12, 15), QTime(7, 0, 1));
        emit window->AlarmWall.ClockStepped();
        QVERIFY(dialog->isVisible());
    }

    // The wall clock set forward over the alarm time: the next check rings.
    void ringsAtAJumpForward()
    {
        start({"AlarmPov=1", "AlarmPlay=0"});
        setAlarm(QTime(7, 0, 0));
        now = QDateTime(QDate(2026, 12, 15), QTime(5, 0, 0));
        window->ArmAlarm();
        now = QDateTime(QDate(2026, 12, 15), QTime(7, 0, 20));
        checkNow();
        QVERIFY(dialog->isVisible());
        QVERIFY(window->Alarm.isActive());
    }

    // Over the alarm time by more than the late-ring hour: told, not rung, and
    // the alarm stays on for the next day.
    void missedAlarmIsToldNotRung()
    {
        start({"AlarmPov=1", "AlarmPlay=0"});
        setAlarm(QTime(7, 0, 0));
        now = QDateTime(QDate(2026, 12, 15), QTime(5, 0, 0));
        window->ArmAlarm();
        QSignalSpy missed(window.get(), &TfCifernik1::AlarmMissed);
        now = QDateTime(QDate(2026, 12, 15), QTime(8, 0, 0));
        checkNow();
        QCOMPARE(missed.count(), 1);
        QCOMPARE(missed.at(0).at(0).toString(), "Budík na 07:00:00 nezazvonil: hodiny v tu dobu neběžely.");
        QVERIFY(!dialog->isVisible());
        verifyPairing(true);
        QVERIFY(ringsAt(QDateTime(QDate(2026, 12, 16), QTime(7, 0, 0))));
        QCOMPARE(missed.count(), 1);
    }

    // The ring's notification: the time that rang, the alarm text, the three
    // answers; an action answers as its button, and the dialog's going says so.
    void notificationActionsAnswer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("on");
        QTest::newRow("switch off") << "vypnout" << false;
        QTest::newRow("snooze") << "zdrimnout" << true;
        QTest::newRow("repeat") << "opakovat" << true;
        QTest::newRow("unknown key") << "konec" << true;
    }

    void notificationActionsAnswer()
    {
        QFETCH(QString, key);
        QFETCH(bool, on);
        start({"AlarmPov=1", "AlarmPlay=0", "AlarmText=Vstávej", "Zdrimnout=5", "AlarmHod=7", "AlarmMin=0", "AlarmSec=0"});
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 59));
        window->ArmAlarm();
        QSignalSpy rang(dialog.get(), &TfAlarm::Rang);
        QSignalSpy hidden(dialog.get(), &TfAlarm::Hidden);
        QVERIFY(ringsAt(now.addSecs(1)));
        QCOMPARE(rang.count(), 1);
        const auto notification = rang.at(0).at(0).value<DesktopNotification>();
        QCOMPARE(notification.summary, "Budík 07:00:00");
        QCOMPARE(notification.body, "Vstávej");
        QCOMPARE(notification.urgency, DesktopNotification::Urgency::Critical);
        QVERIFY(notification.resident);
        QStringList actions;
        for (const DesktopNotification::Action &action : notification.actions)
            actions << action.key << action.label;
        QCOMPARE(actions, QStringList({"vypnout", "Vypnout", "zdrimnout", "Zdřímnout si", "opakovat", "Opakovat"}));
        dialog->Answer(key);
        QCOMPARE(dialog->isVisible(), key == "konec");
        QCOMPARE(hidden.count(), key == "konec" ? 0 : 1);
        QCOMPARE(ClockState.AlarmPov, on);
        QCOMPARE(window->Alarm.isActive(), key != "vypnout");
        QCOMPARE(folder->value("AlarmMin"), key == "zdrimnout" ? "5" : "0");
    }

    // The first-second rule holds for the notification's actions: one chosen
    // then answers nothing, one chosen after it answers.
    void notificationActionInTheFirstSecond()
    {
        start({"AlarmPov=1", "AlarmPlay=0"});
        ringUnsettled();
        QVERIFY(dialog->isVisible());
        dialog->Answer("vypnout");
        QVERIFY(dialog->isVisible());
        QVERIFY(ClockState.AlarmPov);
        QCOMPARE(folder->value("AlarmPov"), "1");
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Button1.isEnabled(), 2 * TfAlarm::SettleMs);
        dialog->Answer("vypnout");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(folder->value("AlarmPov"), "0");
    }

    // A ring that comes late (the machine woke, the clock was set forward) says
    // in its notification how late, by whole minutes; one in time says nothing more.
    void lateRingSaysHowLate_data()
    {
        QTest::addColumn<QTime>("checked");
        QTest::addColumn<QString>("body");
        QTest::newRow("in time") << QTime(7, 0, 0) << "Vstávej";
        QTest::newRow("59 s late") << QTime(7, 0, 59) << "Vstávej";
        QTest::newRow("a minute late") << QTime(7, 1, 0) << "Vstávej\nBudík zvoní se zpožděním 1 min";
        QTest::newRow("12 min 30 s late") << QTime(7, 12, 30) << "Vstávej\nBudík zvoní se zpožděním 12 min";
        QTest::newRow("59 min late") << QTime(7, 59, 59) << "Vstávej\nBudík zvoní se zpožděním 59 min";
    }

    void lateRingSaysHowLate()
    {
        QFETCH(QTime, checked);
        QFETCH(QString, body);
        start({"AlarmPov=1", "AlarmPlay=0", "AlarmText=Vstávej", "AlarmHod=7", "AlarmMin=0", "AlarmSec=0"});
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 59));
        window->ArmAlarm();
        QSignalSpy rang(dialog.get(), &TfAlarm::Rang);
        QVERIFY(ringsAt(QDateTime(QDate(2026, 12, 15), checked)));
        QCOMPARE(rang.at(0).at(0).value<DesktopNotification>().body, body);
    }

    // A snooze is late by its own time, not the alarm's.
    void lateSnoozeSaysHowLate()
    {
        ringOnMonday();
        dialog->Button2.click();
        QSignalSpy rang(dialog.get(), &TfAlarm::Rang);
        QVERIFY(ringsAt(monday(7, 42, 10)));
        const auto notification = rang.at(0).at(0).value<DesktopNotification>();
        QCOMPARE(notification.summary, "Budík 07:35:00");
        QVERIFY2(notification.body.endsWith("\nBudík zvoní se zpožděním 7 min"), qPrintable(notification.body));
    }

    // A regular alarm's snooze is told by the snooze's time.
    void snoozeRingIsToldByItsTime()
    {
        ringOnMonday();
        dialog->Button2.click();
        QSignalSpy rang(dialog.get(), &TfAlarm::Rang);
        QVERIFY(ringsAt(monday(7, 35, 0)));
        QCOMPARE(rang.at(0).at(0).value<DesktopNotification>().summary, "Budík 07:35:00");
    }

    // The wall clock set back over the alarm time after a ring, before or
    // after the answer: the alarm time does not ring again as the clock passes
    // it once more, whatever the answer ("O", "Z" a regular alarm's snooze, "V").
    void doesNotRingTwiceAtAJumpBack_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("setBackFirst");
        QTest::addColumn<QString>("days");
        QTest::newRow("repeat, then set back") << "O" << false << "";
        QTest::newRow("set back, then repeat") << "O" << true << "";
        QTest::newRow("set back, then a regular alarm's repeat") << "O" << true << "1111111";
        QTest::newRow("set back, then a regular alarm's snooze") << "Z" << true << "1111111";
        QTest::newRow("set back, then a regular alarm's switch-off") << "V" << true << "1111111";
    }

    void doesNotRingTwiceAtAJumpBack()
    {
        QFETCH(QString, answer);
        QFETCH(bool, setBackFirst);
        QFETCH(QString, days);
        start({"AlarmPov=1", "AlarmPlay=0", "AlarmDny=" + days, "Zdrimnout=5"});
        setAlarm(QTime(7, 0, 0));
        now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 59));
        window->ArmAlarm();
        now = now.addSecs(1);
        checkNow();
        QVERIFY(dialog->isVisible());
        dialog->Settle();
        const auto setBack = [this] {
            now = QDateTime(QDate(2026, 12, 15), QTime(6, 59, 4));
            checkNow();
        };
        if (setBackFirst)
            setBack();
        QList{&dialog->Button1, &dialog->Button2, &dialog->Button3}[QString("VZO").indexOf(answer)]->click();
        if (!setBackFirst)
            setBack();
        for (const QTime time : {QTime(6, 59, 30), QTime(7, 0, 0), QTime(7, 0, 30)}) {
            now = QDateTime(QDate(2026, 12, 15), time);
            checkNow();
            QVERIFY2(!dialog->isVisible(), qPrintable(time.toString()));
        }
        QVERIFY(window->Alarm.isActive());
        QCOMPARE(ringsAt(QDateTime(QDate(2026, 12, 15), QTime(7, 4, 4))), answer == "Z");
        QVERIFY(ringsAt(QDateTime(QDate(2026, 12, 16), QTime(7, 0, 0))));
    }

    // Hidden into the tray, its face standing still, the clock rings when the
    // alarm falls due, from the timer aimed at it.
    void ringsWhenDueWhileHidden()
    {
        start({"AlarmPov=1", "AlarmPlay=0"});
        window->WallClock = &QDateTime::currentDateTime;
        window->hide();
        QVERIFY(!window->Timer1.isActive());
        setAlarm(QTime::currentTime().addSecs(2));
        window->ArmAlarm();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
        QVERIFY(!window->isVisible());
    }

    // Switched off from the menu with the dialog still open, then snoozed or
    // repeated: the alarm rings again, and the caption and the hint say so.
    void answersActOnTheStateOfTheirMoment_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("snooze") << 2;
        QTest::newRow("repeat") << 3;
    }

    void answersActOnTheStateOfTheirMoment()
    {
        QFETCH(int, button);
        start({"AlarmPov=1"});
        ringNow();
        window->Budk1->trigger(); // switched off from the menu, dialog still open
        QList{&dialog->Button1, &dialog->Button2, &dialog->Button3}[button - 1]->click();
        QVERIFY(ClockState.AlarmPov);
        QVERIFY(window->Alarm.isActive());
        QVERIFY(!window->Budk1->isChecked());
        QVERIFY(!window->Cas_Alarmu->isEnabled());
        QVERIFY(window->Image1.isHidden());
        QVERIFY(window->windowTitle().startsWith("Tikotron - (Alarm: "));
        QCOMPARE(window->TrayIcon1.toolTip(), window->windowTitle());
    }

    void switchOffSurvivesTheSettingsDialog()
    {
        start({"AlarmPov=1", "AlarmHod=6"});
        ringNow();
        dialog->Button1.click();
        ModalAnswerer answerer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        window->Nastaveni();
        verifyPairing(false);
    }

    // Bad values at start-up are told in boxes that wait for nobody: the alarm
    // is armed as the settings are read, and rings with the boxes unanswered.
    void badValuesAtStartHoldNoRing()
    {
        const QDateTime due = QDateTime::currentDateTime().addSecs(10);
        const QTime alarm = due.time();
        QList<bool> armedAtModalBox;
        ModalAnswerer answerer([&](QWidget *modal) {
            armedAtModalBox << window->Alarm.isActive();
            modal->close();
        });
        startBesideBoxes({"AlarmPov=1", "AlarmHod=" + QString::number(alarm.hour()), "AlarmMin=" + QString::number(alarm.minute()),
                          "AlarmSec=" + QString::number(alarm.second()), "AlarmDny=1111100x", "BarvaCif=clNeco"});
        QCOMPARE(armedAtModalBox, QList<bool>{});
        QStringList texts = OpenBoxTexts();
        texts.sort();
        QCOMPARE(texts, (QStringList{"AlarmDny=1111100x v souboru nastavení " + SettingsPath
                                         + " není platná volba dnů budíku: budík zvoní v kterýkoli den.",
                                     "BarvaCif=clNeco v souboru nastavení " + SettingsPath
                                         + " není platná barva („clNeco“ není platné celé číslo): platí výchozí barva."}));
        for (const QMessageBox *box : ErrorBoxes())
            QVERIFY(!box->isModal());
        QVERIFY(window->Alarm.isActive());
        now = due;
        RunHandler([this] { window->Do_Alarm(); });
        QVERIFY(dialog->isVisible());
        QCOMPARE(ErrorBoxes().size(), 2);
    }

    // A stored time that can never ring is told once, naming its key; the alarm
    // is not armed, the caption says so, and nothing writes over the time until
    // the user sets a new one, which arms the alarm.
    void impossibleStoredTime_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("error");
        const QString tail = " budíku (0 až %1): budík nezazvoní, dokud nenastavíte nový čas.";
        QTest::newRow("hour 25") << QStringList{"AlarmHod=25", "AlarmMin=7", "AlarmSec=0"}
                                 << "AlarmHod=25 v souboru nastavení není platná hodina" + tail.arg(23);
        QTest::newRow("hour 100") << QStringList{"AlarmHod=100", "AlarmMin=5", "AlarmSec=0"}
                                  << "AlarmHod=100 v souboru nastavení není platná hodina" + tail.arg(23);
        QTest::newRow("wrapping hour and minute") << QStringList{"AlarmHod=65545", "AlarmMin=-65506", "AlarmSec=0"}
                                                  << "AlarmHod=65545 v souboru nastavení není platná hodina" + tail.arg(23);
        QTest::newRow("wrapping minute") << QStringList{"AlarmHod=9", "AlarmMin=-65506", "AlarmSec=0"}
                                         << "AlarmMin=-65506 v souboru nastavení není platná minuta" + tail.arg(59);
        QTest::newRow("second 60") << QStringList{"AlarmHod=9", "AlarmMin=30", "AlarmSec=60"}
                                   << "AlarmSec=60 v souboru nastavení není platná sekunda" + tail.arg(59);
    }

    void impossibleStoredTime()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, error);
        startBesideBoxes(QStringList{"AlarmPov=1"} + stored);
        const auto storedTime = [this] {
            return QStringList{folder->value("AlarmHod"), folder->value("AlarmMin"), folder->value("AlarmSec")};
        };
        const QStringList before = storedTime();
        QCOMPARE(OpenBoxTexts(), QStringList{error});
        QVERIFY(!window->Alarm.isActive());
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: čas není platný)");
        QVERIFY(window->Budk1->isChecked());
        QVERIFY(window->Cas_Alarmu->isEnabled());
        window->Nakresli_Hodiny(); // read again, as after the settings dialog: not told again
        QCOMPARE(OpenBoxTexts().size(), 1);
        window->Budk1->trigger(); // off and on: saved, and still not armed
        window->Budk1->trigger();
        QVERIFY(!window->Alarm.isActive());
        window->Save_Set();
        QCOMPARE(storedTime(), before);
        QCOMPARE(folder->value("AlarmPov"), "1");

        PromptAnswer answer{"7:05", true, {}};
        ModalAnswerer answerer(std::ref(answer));
        window->Cas_Alarmu->trigger();
        QVERIFY(window->Alarm.isActive());
        QCOMPARE(window->windowTitle(), "Tikotron - (Alarm: 07:05:00)");
        QCOMPARE(storedTime(), (QStringList{"7", "5", "0"}));
    }

    // Another window open across a ring (the settings dialog, then OK; the time
    // prompt, then Esc) leaves the ring's answer as it was given.
    void answerOutlivesAWindowOpenAcrossTheRing_data()
    {
        QTest::addColumn<bool>("settingsDialog");
        QTest::addColumn<int>("button");
        for (const bool settingsDialog : {true, false}) {
            const char *window = settingsDialog ? "settings OK" : "prompt Esc";
            QTest::addRow("%s, switch off", window) << settingsDialog << 1;
            QTest::addRow("%s, snooze", window) << settingsDialog << 2;
            QTest::addRow("%s, repeat", window) << settingsDialog << 3;
        }
    }

    void answerOutlivesAWindowOpenAcrossTheRing()
    {
        QFETCH(bool, settingsDialog);
        QFETCH(int, button);
        const QDateTime due = QDateTime::currentDateTime().addSecs(60);
        const QTime alarm = due.time();
        start({"AlarmPov=1", "AlarmHod=" + QString::number(alarm.hour()), "AlarmMin=" + QString::number(alarm.minute()),
               "AlarmSec=" + QString::number(alarm.second()), "Zdrimnout=5"});
        const QStringList keys = {"AlarmPov", "AlarmHod", "AlarmMin", "AlarmSec"};
        const auto stored = [&] {
            QStringList values;
            for (const QString &key : keys)
                values << folder->value(key);
            return values;
        };
        QStringList answered;
        QByteArray answeredFile;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (answered.isEmpty()) {
                now = due;
                RunHandler([this] { window->Do_Alarm(); });
                QVERIFY(dialog->isVisible());
                dialog->Settle();
                QList{&dialog->Button1, &dialog->Button2, &dialog->Button3}[button - 1]->click();
                answered = stored();
                answeredFile = [] { QFile f(SettingsPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();
            }
            if (modal == settings.get())
                settings->Controls().Button1.click();
            else
                static_cast<QDialog *>(modal)->reject();
        });
        const QString caption = [&] {
            if (settingsDialog)
                window->Nastaveni();
            else
                window->Cas_Alarmu->trigger();
            return window->windowTitle();
        }();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answered.value(0), button == 1 ? "0" : "1");
        QCOMPARE(stored(), answered);
        if (!settingsDialog) {
            QFile file(SettingsPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), answeredFile);
        }
        QCOMPARE(caption, button == 1 ? QStringLiteral("Tikotron") : AlarmCaption(Alarm_Time_Text(ClockState.AlarmHod, ClockState.AlarmMin, ClockState.AlarmSec)));
        const QStringList inState = {ClockState.AlarmPov ? "1" : "0", QString::number(ClockState.AlarmHod),
                                     QString::number(ClockState.AlarmMin), QString::number(ClockState.AlarmSec)};
        QCOMPARE(inState, answered);
        QCOMPARE(window->Alarm.isActive(), button != 1);
    }

    void alarmTextIsPlainText()
    {
        start({"AlarmPov=1", "AlarmText=<b>Vstávej</b>"});
        ringNow();
        QCOMPARE(dialog->lAlarm.textFormat(), Qt::PlainText);
        QCOMPARE(dialog->lAlarm.text(), QStringLiteral("<b>Vstávej</b>"));
    }

    void longTextIsShownWhole()
    {
        start({"AlarmPov=1", "AlarmText=" + QString(35, QChar(u'W'))});
        ringNow();
        QVERIFY(dialog->lAlarm.x() == 16);
        QVERIFY(dialog->lAlarm.geometry().right() < dialog->width());
        QVERIFY(dialog->lAlarm.width() >= dialog->lAlarm.fontMetrics().horizontalAdvance(QString(35, QChar(u'W'))));
    }
};

QTEST_MAIN(TestAlarm)
#include "tst_alarm.moc"
