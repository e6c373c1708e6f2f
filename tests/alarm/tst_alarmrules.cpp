/*
 * Checks the alarm's rules by feeding fixed moments and key events to the classes under test, so
 * nothing waits on a real clock, a timer or a window. Most tests come in pairs: a slot ending in
 * _data fills a table, and the slot of the same name fetches one row at a time, drives a fresh
 * object through its events and compares the string of verdicts or answers collected on the way.
 * The watch tests arm first, then check at rising or deliberately falling wall-clock times,
 * because a verdict depends on what the same watch has already seen. Rows with local times count
 * on the time zone set in initTestCase, which Qt Test runs before the first table is built.
 */
#include "alarm/AlarmDays.h"
#include "alarm/AlarmTime.h"
#include "alarm/AlarmWatch.h"
#include "alarm/AnswerKeys.h"
#include "alarm/TimeText.h"
#include "platform/toolkit/AppError.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

#include <ctime>

namespace {

// A check's verdict as the tables write it: "-" nothing, "R" a ring, "M" missed.
QChar VerdictLetter(AlarmWatch::Verdict verdict)
{
    switch (verdict) {
    case AlarmWatch::Verdict::Ring:
        return u'R';
    case AlarmWatch::Verdict::Missed:
        return u'M';
    // None leaves the switch for the return below it, so the function has a result on every path
    // even for a value outside the enumerators.
    case AlarmWatch::Verdict::None:
        break;
    }
    return u'-';
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration, one call for each table row. A _data slot must keep the exact name of its test, and
// the column names and types must match the QFETCH lines there, since both are matched at run
// time.
class TestAlarmRules : public QObject
{
    Q_OBJECT

private slots:
    // Events on one key, in order: "S" the dialog settles, "O" it opens again;
    // "p<ms>" a press and "r<ms>" a release at that window-system time, "P" and
    // "R" the same marked as auto-repeat. 'answers' has one digit a key event:
    // 1 where it may answer. A press that answers comes a second after the key
    // before it: the rule of typing is the next table's.
    void answerKeys_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("answers");
        QTest::newRow("first second") << "p100 r150" << "00";
        QTest::newRow("after it") << "S p100 r150" << "11";
        // A release belongs to its press: the one at 1200 comes after the dialog settled but ends
        // a press from before it, so it may not answer. The press at 2200 is a new one, a full
        // second after that release.
        QTest::newRow("pressed in the first second, let go after it") << "p100 S r1200 p2200" << "001";
        QTest::newRow("repeat marked by Qt") << "S P100 R130 P130" << "000";
        // A held key can arrive as unmarked pairs of release and press with the same time. The
        // pairs at 500 and 530 count as the old press going on, the release at 900 ends it, and
        // the press at 1900 is the first of its own.
        QTest::newRow("held since before: repeat as release and press") << "S r500 p500 r530 p530 r900 p1900"
                                                                       << "000001";
        // The press at 100 and the release at 500 both pass, but the press at 500 bears the time
        // of that release and so is a repeat. The release at 900 belongs to the repeat and is
        // refused with it.
        QTest::newRow("own press held: repeat as release and press") << "S p100 r500 p500 r900" << "1100";
        // A further press with no release in between is a repeat; the release at 200 still belongs
        // to the press at 100 and passes.
        QTest::newRow("repeat as presses alone") << "S p100 p130 p160 r200" << "1001";
        // Time 0 stands for no known time. Equal zeros must not be taken for a repeat, nor for a
        // gap shorter than a second, or no key would answer where times are lacking.
        QTest::newRow("times unknown") << "S p0 r0 p0 r0" << "1111";
        // Opening again starts a new first second: the release at 150 is refused although its
        // press had passed, and so is the press at 200. The press at 1200 comes after the second
        // Settle and a second after the last key.
        QTest::newRow("opened again") << "S p100 O r150 p200 S p1200" << "1001";
    }

    void answerKeys()
    {
        QFETCH(QString, events);
        QFETCH(QString, answers);
        AnswerKeys keys;
        // Open starts the stretch in which no key answers, and Settle ends it. The row places both
        // by hand, where a dialog would go by the time elapsed.
        keys.Open();
        QString taken;
        for (const QString &event : events.split(' ')) {
            if (event == "S") {
                keys.Settle();
            } else if (event == "O") {
                keys.Open();
            } else {
                const QChar kind = event[0];
                // The letter's kind gives press or release and its case gives the auto-repeat
                // mark: "R130" becomes a release, marked as repeat, at 130. The key is Return
                // throughout, as these rows are about one key's own history.
                const AnswerKeys::Key key{kind.toLower() == 'p', Qt::Key_Return, kind.isUpper(),
                                          event.mid(1).toULongLong()};
                // Passes is asked before Take, so that its answer rests on the state left by the
                // earlier events. The two must agree for the same key; a difference would mean
                // that asking and recording follow different rules.
                const bool passes = keys.Passes(key);
                QCOMPARE(keys.Take(key), passes);
                taken += passes ? '1' : '0';
            }
        }
        QCOMPARE(taken, answers);
    }

    // Events at milliseconds since the dialog showed: "KEY+ms" a press and
    // "KEY-ms" a release (KEY a letter, Space, Return, Shift or Alt), "click@ms"
    // a click on the dialog, "open@ms" the dialog shown again. The dialog
    // settles a second after each showing. 'answers' has one digit a key event.
    void typingNeverAnswers_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("answers");
        QTest::newRow("a sleeper's first key") << "Return+5000 Return-5080" << "11";
        QTest::newRow("the first key just after the first second") << "Space+1001 Space-1050" << "11";
        // The dialog has settled by 1100, yet the keys after it are refused too: the gaps from
        // release to next press are 420, 320 and 520 ms, and a key answers only after a second's
        // quiet.
        QTest::newRow("typing on as the dialog came")
            << "A+200 A-280 B+600 B-680 Space+1100 Space-1180 Return+1500 Return-1580 C+2100 C-2190"
            << "0000000000";
        // The quiet is measured from the last release to the next press, and a full second is
        // enough: 1950 - 950 = 1000. The next row has 999 and is refused, release included.
        QTest::newRow("a second's quiet after typing") << "A+900 A-950 Return+1950 Return-2000" << "0011";
        QTest::newRow("a moment less") << "A+900 A-950 Return+1949 Return-2000" << "0000";
        QTest::newRow("keys a second apart") << "A+1200 A-1250 B+2250 B-2300" << "1111";
        // The repeats up to 1530 belong to a press older than the dialog. The press at 2500 is a
        // real one but only 600 ms after the release at 1900, so it is refused as typing; 3550 -
        // 2550 = 1000 passes.
        QTest::newRow("a key held since before the dialog, its repeats")
            << "Return-1500 Return+1500 Return-1530 Return+1530 Return-1900 Return+2500 Return-2550 Return+3550"
            << "00000001";
        // Return comes 120 ms after the release of A and would be refused as typing, but the click
        // shows a person at the dialog.
        QTest::newRow("a click lifts the rule") << "A+1500 A-1580 click@1600 Return+1700 Return-1750" << "1111";
        QTest::newRow("after typing, a click lifts it") << "A+1200 A-1250 B+1400 B-1450 click@1500 Return+1600"
                                                        << "11001";
        // The click at 800 comes before the dialog settles at 1000 and so counts for nothing:
        // Return at 1200 is still judged by the gap of 620 ms since A.
        QTest::newRow("a click in the first second does not") << "A+500 A-580 click@800 Return+1200 Return-1250"
                                                              << "0000";
        // A modifier gets a 1 because it is let through, even 550 ms after A. It also leaves the
        // time of the last key alone: V at 2100 is measured from the release of A at 950, not from
        // Alt at 2000, and passes.
        QTest::newRow("modifiers neither answer alone nor break the quiet")
            << "A+900 A-950 Shift+1500 Shift-1600 Alt+2000 V+2100 V-2150 Alt-2200" << "00111111";
        // Shift passes, but B is still 250 ms after the release of A and is refused, so holding a
        // modifier does not turn typing into an answer.
        QTest::newRow("a capital within typing") << "A+1200 A-1250 Shift+1400 B+1500 B-1550 Shift-1600"
                                                 << "111001";
        // The dialog shown at 2000 settles at 3000, so Return at 3100 is refused by the quiet rule
        // alone, 950 ms after the release of A. It would pass if the click at 1500 still counted.
        QTest::newRow("shown again, the click is gone") << "click@1500 open@2000 A+2100 A-2150 Return+3100"
                                                        << "000";
    }

    // The same at any value of the window system's clock, across its wrap as well.
    void typingNeverAnswers()
    {
        QFETCH(QString, events);
        QFETCH(QString, answers);
        // Times are 32-bit and wrap. With the second base, an event at 1777 has the highest value
        // and one at 1950 has the value 172, so a gap across the wrap comes out right only in
        // unsigned 32-bit arithmetic. No row has an event at 1778, which would fall on 0, the
        // value for an unknown time.
        for (const quint32 base : {quint32(20000), quint32(0xFFFFFFFF - 1777)}) {
            AnswerKeys keys;
            keys.Open();
            qint64 settleAt = 1000;
            QString taken;
            for (const QString &event : events.split(' ')) {
                // The first of the three signs ends the name and tells the kind of event, so a
                // name must not contain one. In "Return+5000" the sign is at 6, the name is the 6
                // characters before it and the time is 5000.
                const qsizetype at = event.indexOf(QRegularExpression("[+@-]"));
                const qint64 ms = event.mid(at + 1).toLongLong();
                const QString name = event.left(at);
                // Settle is called ahead of the first event at or past the due moment, as a timer
                // would have fired by then. An event at exactly 1000 would find the dialog
                // settled. Moving the due moment to the largest value keeps Settle to one call for
                // each showing.
                if (ms >= settleAt) {
                    keys.Settle();
                    settleAt = std::numeric_limits<qint64>::max();
                }
                if (name == "click") {
                    keys.Clicked();
                } else if (name == "open") {
                    keys.Open();
                    settleAt = ms + 1000;
                } else {
                    // A key sequence treats Shift and Alt as modifiers of another key, so these
                    // two are given their codes by hand; the other names are parsed.
                    const int code = name == "Shift" ? Qt::Key_Shift
                                     : name == "Alt" ? Qt::Key_Alt
                                                     : QKeySequence::fromString(name)[0].key();
                    const AnswerKeys::Key key{event[at] == '+', code, false, quint32(base + ms)};
                    const bool passes = keys.Passes(key);
                    QCOMPARE(keys.Take(key), passes);
                    taken += passes ? '1' : '0';
                }
            }
            // The loop runs both clock bases under one row name, so the message carries the base
            // as well as the answers found.
            QVERIFY2(taken == answers, qPrintable(QStringLiteral("%1 at %2").arg(taken).arg(base)));
        }
    }

    void timeText_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("leading zeros") << 7 << 5 << 0 << "07:05:00";
        QTest::newRow("two digits") << 20 << 0 << 0 << "20:00:00";
        QTest::newRow("ten has no zero") << 10 << 10 << 10 << "10:10:10";
        // Two digits are a least width and not a limit: a number with three keeps them all, so 123
        // is not cut to 23.
        QTest::newRow("three digits stay") << 123 << 5 << 9 << "123:05:09";
    }

    void timeText()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, text);
        QCOMPARE(Alarm_Time_Text(uint16_t(hour), uint16_t(minute), uint16_t(second)), text);
        // The caption is checked against the expected text of the row, not the formatted one, so a
        // fault in the formatting does not also show up here.
        QCOMPARE(AlarmCaption(text), "Tikotron - (Alarm: " + text + ")");
    }

    void parsesTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("hour and minute") << "7:05" << QTime(7, 5);
        QTest::newRow("seconds") << "07:05:09" << QTime(7, 5, 9);
        QTest::newRow("milliseconds") << "23:59:59.999" << QTime(23, 59, 59, 999);
        // Both a point and a comma may stand before the milliseconds, whatever the format's own
        // separators are.
        QTest::newRow("milliseconds after a comma") << "23:59:59,999" << QTime(23, 59, 59, 999);
        QTest::newRow("blanks before numbers") << "  7: 5: 9" << QTime(7, 5, 9);
        QTest::newRow("trailing blanks") << "7:05 " << QTime(7, 5);
        QTest::newRow("midnight") << "0:00" << QTime(0, 0);
        // A date before the time is read and checked but leaves no trace in the result, which is a
        // time of day.
        QTest::newRow("date and time") << "2026-12-15 06:30" << QTime(6, 30);
    }

    void parsesTimes()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QCOMPARE(StrToDateTime(text, DateTimeFormat{}), time);
    }

    void rejectsWithItsMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("hour alone") << "7";
        QTest::newRow("24:00") << "24:00";
        QTest::newRow("12:60") << "12:60";
        QTest::newRow("seconds 60") << "12:00:60";
        QTest::newRow("word") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing word") << "7:05 ráno";
        // The date must exist in the calendar; a date that does, in the next row, is still refused
        // for want of a time instead of being read as midnight.
        QTest::newRow("impossible date") << "2026-02-30";
        QTest::newRow("date alone") << "2026-12-15";
        QTest::newRow("separator without minutes") << "7:";
    }

    void rejectsWithItsMessage()
    {
        QFETCH(QString, text);
        try {
            StrToDateTime(text, DateTimeFormat{});
            // QFAIL is reached when the text was taken without an exception; it records the
            // failure and leaves the function. An exception of a type other than AppError is not
            // caught here and fails the row as well.
            QFAIL("accepted");
        } catch (const AppError &error) {
            // The message quotes the text exactly as it was given and tells the user, in Czech,
            // that the alarm time stays as it was.
            QCOMPARE(error.message(), "„" + text + "“ není platný čas: čas budíku zůstává, jak byl");
        }
    }

    void followsTheLocale()
    {
        const DateTimeFormat czech = DateTimeFormatOf(QLocale(QLocale::Czech, QLocale::Czechia));
        QCOMPARE(czech.timeSeparator, u':');
        QCOMPARE(czech.dateSeparator, u'.');
        QCOMPARE(czech.dateOrder, QStringLiteral("DMY"));
        // The digits after the comma are a count of milliseconds, not a decimal fraction: ",5" is
        // 5 ms and not half a second. The next line holds the point to the same meaning, although
        // in Czech it also separates dates.
        QCOMPARE(StrToDateTime("15.12.2026 7:05:09,5", czech), QTime(7, 5, 9, 5));
        QCOMPARE(StrToDateTime("7:05:09.5", czech), QTime(7, 5, 9, 5));
        // A Czech date, not a time: refused rather than taken as midnight.
        for (const QString date : {"7.05", "15.12", "15.12.2026"})
            QVERIFY_THROWS_EXCEPTION(AppError, StrToDateTime(date, czech));
    }

    // The alarm prompt's texts, in the C locale and in Czech: a null time is refused
    // with StrToDateTime's message.
    void timeOfDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        // A default-constructed QTime is invalid, and the test reads it as "must be refused".
        const QTime refused;
        QTest::newRow("H.MM") << "7.30" << QTime(7, 30);
        QTest::newRow("HH.MM.SS") << "07.30.15" << QTime(7, 30, 15);
        QTest::newRow("H:MM") << "7:30" << QTime(7, 30);
        // The prompt's rule differs from that of StrToDateTime, which refuses this same text in
        // the Czech format as a date.
        QTest::newRow("H.MM, not a day and month") << "7.05" << QTime(7, 5);
        QTest::newRow("last minute") << "23.59.59" << QTime(23, 59, 59);
        QTest::newRow("blanks") << " 7.30 " << QTime(7, 30);
        QTest::newRow("comma") << "7,30" << refused;
        QTest::newRow("word") << "abc" << refused;
        // After a dot, minutes and seconds need two digits, so "7.5" is not guessed to be 7:05 or
        // 7:50.
        QTest::newRow("one-digit minutes") << "7.5" << refused;
        QTest::newRow("one-digit seconds") << "7.30.5" << refused;
        QTest::newRow("three-digit hour") << "007.30" << refused;
        QTest::newRow("full date") << "7.05.2026" << refused;
        QTest::newRow("hour 24") << "24.00" << refused;
        QTest::newRow("minute 60") << "7.60" << refused;
        QTest::newRow("four parts") << "7.30.15.10" << refused;
        QTest::newRow("trailing dot") << "7.30." << refused;
    }

    void timeOfDay()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const DateTimeFormat czech = DateTimeFormatOf(QLocale(QLocale::Czech, QLocale::Czechia));
        // Both formats must give the same outcome, so what the prompt accepts does not hang on the
        // locale's date separator.
        for (const DateTimeFormat &format : {DateTimeFormat{}, czech}) {
            try {
                // Both outcomes are covered: a text accepted against expectation fails here, as
                // its time differs from the invalid one, and a text refused against expectation
                // fails in the handler, where the row must hold an invalid time.
                QCOMPARE(TimeOfDayText(text, format), time);
            } catch (const AppError &error) {
                QVERIFY2(!time.isValid(), qPrintable(error.message()));
                QCOMPARE(error.message(), "„" + text + "“ není platný čas: čas budíku zůstává, jak byl");
            }
        }
    }

    // Summer time rows need a zone that has it.
    void initTestCase()
    {
        // The variable must be set before tzset, which makes the C library read it again. Without
        // a fixed zone the summer and winter time rows would depend on the machine they run on.
        qputenv("TZ", "Europe/Prague");
        tzset();
    }

    // Each row: when the watch was armed, the wall clock that successive
    // checks see, the alarm time, and each check's verdict (VerdictLetter).
    void watch_data()
    {
        QTest::addColumn<QDateTime>("armed");
        QTest::addColumn<QList<QDateTime>>("seen");
        QTest::addColumn<QTime>("alarm");
        QTest::addColumn<QString>("verdicts");
        const QDate day(2026, 12, 15);
        const auto at = [day](int h, int m, int s, int days = 0) { return QDateTime(day.addDays(days), QTime(h, m, s)); };
        const QTime alarm(7, 0, 0);
        // A check rings when the alarm time lies after the last moment dealt with and not after
        // now. The second check at 7:00:00 finds it already dealt with, so checking several times
        // in one second does not ring twice.
        QTest::newRow("the alarm second") << at(6, 59, 58) << QList{at(6, 59, 59), at(7, 0, 0), at(7, 0, 0), at(7, 0, 1)}
                                          << alarm << "-R--";
        QTest::newRow("a skipped second") << at(6, 59, 58) << QList{at(6, 59, 59), at(7, 0, 1), at(7, 0, 2)}
                                          << alarm << "-R-";
        QTest::newRow("across midnight") << at(23, 59, 58) << QList{at(23, 59, 59), at(0, 0, 1, 1)}
                                         << QTime(0, 0, 0) << "-R";
        // The clock reaches 7:00:00 twice, but the ring of that date and time has been given, so
        // the second pass is silent.
        QTest::newRow("clock set back") << at(6, 59, 59) << QList{at(7, 0, 0), at(6, 59, 0), at(6, 59, 59), at(7, 0, 0), at(7, 0, 1)}
                                        << alarm << "R----";
        // Setting the clock back to before the arming does not bring old times back: 7:00 today
        // lies before the arming at 7:00:05, so the first ring is tomorrow's.
        QTest::newRow("set back a day") << at(7, 0, 5) << QList{at(6, 0, 0, -1), at(7, 0, 0, -1), at(7, 0, 0), at(7, 0, 0, 1)}
                                        << alarm << "---R";
        QTest::newRow("step of an hour") << at(6, 30, 0) << QList{at(7, 30, 0), at(7, 30, 1)} << alarm << "R-";
        QTest::newRow("woken 40 minutes late") << at(6, 0, 0) << QList{at(7, 40, 0), at(7, 40, 1)}
                                               << alarm << "R-";
        QTest::newRow("woken two hours late") << at(6, 0, 0) << QList{at(9, 0, 0), at(9, 0, 1)}
                                              << alarm << "M-";
        // This row and the next mark the limit between ringing late and missing: 59 minutes 59
        // seconds late still rings, a full hour does not.
        QTest::newRow("a second short of the hour") << at(6, 0, 0) << QList{at(7, 59, 59), at(8, 0, 0)} << alarm << "R-";
        QTest::newRow("the hour to the second") << at(6, 0, 0) << QList{at(8, 0, 0), at(8, 0, 1)} << alarm << "M-";
        QTest::newRow("missed, then the next day") << at(6, 0, 0) << QList{at(9, 0, 0), at(6, 59, 59, 1), at(7, 0, 0, 1)}
                                                   << alarm << "M-R";
        // A missed time is used up just as a rung one, so passing 7:00 again after the clock is
        // set back gives nothing.
        QTest::newRow("missed, then set back") << at(6, 0, 0) << QList{at(9, 0, 0), at(6, 30, 0), at(7, 0, 0), at(9, 0, 0)}
                                               << alarm << "M---";
        QTest::newRow("started hours after the time") << at(9, 0, 0) << QList{at(9, 0, 1), at(12, 0, 0)} << alarm << "--";
        QTest::newRow("suspended 13 hours") << at(19, 0, 0, -1) << QList{at(8, 0, 0), at(8, 29, 59), at(8, 30, 0)}
                                            << QTime(8, 30, 0) << "--R";
        QTest::newRow("suspended 13 hours, late") << at(19, 0, 0, -1) << QList{at(8, 0, 0), at(8, 0, 1)}
                                                  << QTime(7, 30, 0) << "R-";
        // Two alarm times went by during the sleep and give a single M, the later of them being
        // almost 24 hours old. Today's time is untouched by that and rings a second later.
        QTest::newRow("suspended 3 days") << at(12, 0, 0, -3) << QList{at(6, 59, 59), at(7, 0, 0)} << alarm << "MR";
        // The moment of arming itself is excluded, so arming in the alarm's own second waits for
        // the next day.
        QTest::newRow("armed at the alarm second") << at(7, 0, 0) << QList{at(7, 0, 0), at(7, 0, 1)}
                                                   << alarm << "--";
        QTest::newRow("next day") << at(7, 2, 0) << QList{at(12, 0, 0), at(18, 0, 0), at(23, 59, 59), at(6, 0, 0, 1), at(7, 0, 0, 1)}
                                  << alarm << "----R";
        // An invalid time stands for an hour the clock does not have; it yields no verdict however
        // long the watch runs.
        QTest::newRow("hour beyond the clock") << at(0, 0, 0) << QList{at(1, 0, 0), at(2, 0, 0)}
                                               << QTime() << "--";
        // Europe/Prague: 29 March 2026 skips 02:00-03:00; 25 October 2026 repeats 02:00-03:00.
        const QDateTime springBefore(QDate(2026, 3, 29), QTime(1, 59, 59));
        // One second after 1:59:59 is 3:00:00 here, so 2:30 does not exist on that date. The alarm
        // rings at the first moment after the gap and is not lost.
        QTest::newRow("skipped by summer time") << springBefore << QList{springBefore.addSecs(1), springBefore.addSecs(2)}
                                                << QTime(2, 30, 0) << "R-";
        const QDateTime autumn(QDate(2026, 10, 25), QTime(0, 0), Qt::UTC);
        // The moments are counted in UTC and then converted, because a local 02:30 on that date
        // names two different moments.
        const auto utcAt = [autumn](int minutes) { return autumn.addSecs(minutes * 60).toLocalTime(); };
        // 00:30 UTC is 02:30 summer time, 01:30 UTC is 02:30 winter time.
        QTest::newRow("repeated by winter time") << utcAt(29) << QList{utcAt(30), utcAt(89), utcAt(90), utcAt(91)}
                                                 << QTime(2, 30, 0) << "R---";
    }

    // Where the alarm's check is aimed: the first moment after now at which
    // the local clock shows the alarm time.
    // The next ring of a watch with no snooze, where a check is aimed.
    void nextRing_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QTime>("alarm");
        QTest::addColumn<QDateTime>("next");
        const QDate day(2026, 12, 15);
        const QTime alarm(7, 0, 0);
        QTest::newRow("later today") << QDateTime(day, QTime(6, 0)) << alarm << QDateTime(day, alarm);
        // The search starts strictly after now; at the alarm second the answer is tomorrow, or a
        // check just made would be aimed at its own moment again.
        QTest::newRow("at the alarm second") << QDateTime(day, alarm) << alarm << QDateTime(day.addDays(1), alarm);
        QTest::newRow("passed today") << QDateTime(day, QTime(8, 0)) << alarm << QDateTime(day.addDays(1), alarm);
        QTest::newRow("hour beyond the clock") << QDateTime(day, QTime(8, 0)) << QTime() << QDateTime();
        // Europe/Prague: 29 March 2026 skips 02:00-03:00; 25 October 2026 repeats 02:00-03:00.
        QTest::newRow("skipped by summer time") << QDateTime(QDate(2026, 3, 29), QTime(1, 0)) << QTime(2, 30)
                                                << QDateTime(QDate(2026, 3, 29), QTime(3, 0));
        // The next ring is found by calendar date: it is 22 hours 45 minutes away, where adding 24
        // hours to the last alarm time would give 4:15.
        QTest::newRow("before the short day") << QDateTime(QDate(2026, 3, 28), QTime(3, 30)) << QTime(3, 15)
                                              << QDateTime(QDate(2026, 3, 29), QTime(3, 15));
        QTest::newRow("repeated by winter time") << QDateTime(QDate(2026, 10, 25), QTime(0, 0)) << QTime(2, 30)
                                                 << QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC).toLocalTime();
    }

    void nextRing()
    {
        QFETCH(QDateTime, now);
        QFETCH(QTime, alarm);
        QFETCH(QDateTime, next);
        // The watch was not armed, so the result depends on the two arguments alone.
        const QDateTime found = AlarmWatch().Next(now, alarm);
        // Validity is compared first, because an invalid moment has no seconds to compare; the
        // seconds then compare the instants themselves, whichever way the local time is written.
        QCOMPARE(found.isValid(), next.isValid());
        if (next.isValid())
            QCOMPARE(found.toSecsSinceEpoch(), next.toSecsSinceEpoch());
    }

    void watch()
    {
        QFETCH(QDateTime, armed);
        QFETCH(QList<QDateTime>, seen);
        QFETCH(QTime, alarm);
        QFETCH(QString, verdicts);
        AlarmWatch watch;
        // Arming sets the moment after which alarm times count, so it must come before the first
        // check. One watch then serves the whole row, as each verdict rests on the checks before
        // it.
        watch.Arm(armed, alarm);
        QString found;
        for (const QDateTime &now : seen)
            found += VerdictLetter(watch.Check(now, alarm));
        QCOMPARE(found, verdicts);
    }

    void days_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("one-shot") << "" << true << "";
        // The value has one character a day, from Monday to Sunday. Three or more days in a row
        // are joined by a dash; a pair is listed with a comma, and all seven have a word of their
        // own.
        QTest::newRow("working days") << "1111100" << true << "Po–Pá";
        QTest::newRow("weekend") << "0000011" << true << "So, Ne";
        QTest::newRow("every other day") << "1010100" << true << "Po, St, Pá";
        QTest::newRow("every day") << "1111111" << true << "denně";
        QTest::newRow("two in a row") << "1100000" << true << "Po, Út";
        QTest::newRow("three in a row") << "1110000" << true << "Po–St";
        QTest::newRow("a pair and a run") << "1101110" << true << "Po, Út, Čt–So";
        QTest::newRow("six") << "0111111" << true << "Út–Ne";
        QTest::newRow("Sunday alone") << "0000001" << true << "Ne";
        // Seven zeros are well formed but would make a regular alarm with no day to ring on, so
        // they are refused; a one-shot alarm has its own value.
        QTest::newRow("no day") << "0000000" << false << "";
        QTest::newRow("six characters") << "111110" << false << "";
        QTest::newRow("eight characters") << "11111000" << false << "";
        QTest::newRow("a blank") << "1111 00" << false << "";
        QTest::newRow("a two") << "1111102" << false << "";
        QTest::newRow("names") << "Po-Pa,x" << false << "";
    }

    void days()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        const std::optional<AlarmDays> days = AlarmDays::FromValue(value);
        QCOMPARE(days.has_value(), valid);
        // A refused value leaves the optional empty, and reading through it below would be
        // undefined.
        if (!valid)
            return;
        QCOMPARE(days->Regular(), !value.isEmpty());
        // The value must come back unchanged, so that storing and reading the days again does not
        // alter them.
        QCOMPARE(days->Value(), value);
        if (days->Regular())
            QCOMPARE(days->Text(), text);
    }

    // Each row: the days' key value, when the watch was armed (and a snooze of
    // that many minutes set then, -1 for none), the next ring seen from there,
    // the wall clock that successive checks see, their verdicts, and the
    // next ring after the last. 14 December 2026 is a Monday.
    void regular_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QDateTime>("armed");
        QTest::addColumn<int>("snooze");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QTime>("alarm");
        QTest::addColumn<QList<QDateTime>>("seen");
        QTest::addColumn<QString>("verdicts");
        QTest::addColumn<QDateTime>("next");
        const auto at = [](int day, int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, day), QTime(h, m, s)); };
        const QTime alarm(7, 30, 0);
        QTest::newRow("Monday before the time") << "1111100" << at(14, 6, 0) << -1 << at(14, 7, 30) << alarm
                                                << QList{at(14, 7, 29, 59)} << "-" << at(14, 7, 30);
        QTest::newRow("Monday at the time") << "1111100" << at(14, 7, 29, 59) << -1 << at(14, 7, 30) << alarm
                                            << QList{at(14, 7, 30), at(14, 7, 30, 1)} << "R-" << at(15, 7, 30);
        QTest::newRow("Monday after the time") << "1111100" << at(14, 7, 30, 1) << -1 << at(15, 7, 30) << alarm
                                               << QList{at(14, 12, 0)} << "-" << at(15, 7, 30);
        QTest::newRow("Monday, woken late") << "1111100" << at(14, 6, 0) << -1 << at(14, 7, 30) << alarm
                                            << QList{at(14, 8, 10)} << "R" << at(15, 7, 30);
        QTest::newRow("Saturday is not checked") << "1111100" << at(19, 7, 29, 59) << -1 << at(21, 7, 30) << alarm
                                                 << QList{at(19, 7, 30), at(19, 7, 30, 1)} << "--" << at(21, 7, 30);
        QTest::newRow("unanswered Friday, then Monday") << "1111100" << at(18, 7, 29, 59) << -1 << at(18, 7, 30) << alarm
                                                        << QList{at(18, 7, 30), at(19, 7, 30), at(20, 7, 30), at(21, 7, 30)}
                                                        << "R--R" << at(22, 7, 30);
        // Without chosen days any date will do, and the watch itself does not stop after the ring:
        // its next moment is the same time tomorrow.
        QTest::newRow("one-shot rings on Saturday") << "" << at(19, 7, 29, 59) << -1 << at(19, 7, 30) << alarm
                                                    << QList{at(19, 7, 30)} << "R" << at(20, 7, 30);
        QTest::newRow("every day") << "1111111" << at(19, 7, 29, 59) << -1 << at(19, 7, 30) << alarm
                                   << QList{at(19, 7, 30), at(20, 7, 30)} << "RR" << at(21, 7, 30);
        QTest::newRow("midnight") << "0100000" << at(14, 23, 59, 59) << -1 << at(15, 0, 0) << QTime(0, 0)
                                  << QList{at(15, 0, 0), at(16, 0, 0)} << "R-" << at(22, 0, 0);
        // What counts is the day of the alarm time, not the day of the check: at 0:10 on Saturday,
        // Friday's 23:50 is 20 minutes late and rings. The next row is the reverse: Saturday is
        // chosen, but Friday's 23:50 was not due.
        QTest::newRow("Friday's late ring on Saturday") << "0000100" << at(18, 23, 0) << -1 << at(18, 23, 50) << QTime(23, 50)
                                                        << QList{at(19, 0, 10)} << "R" << at(25, 23, 50);
        QTest::newRow("Saturday's time not yet come") << "0000010" << at(18, 23, 0) << -1 << at(19, 23, 50) << QTime(23, 50)
                                                      << QList{at(19, 0, 10)} << "-" << at(19, 23, 50);
        // The last chosen time before Sunday 10:00 is Friday's, over two days ago, hence the M. In
        // the next row the watch was armed after Friday's time, and the same check finds nothing
        // due.
        QTest::newRow("Friday missed, told on Sunday") << "1111100" << at(18, 6, 0) << -1 << at(18, 7, 30) << alarm
                                                       << QList{at(20, 10, 0), at(21, 7, 30)} << "MR" << at(22, 7, 30);
        QTest::newRow("weekend slept through") << "1111100" << at(18, 8, 0) << -1 << at(21, 7, 30) << alarm
                                               << QList{at(20, 10, 0)} << "-" << at(21, 7, 30);
        QTest::newRow("late on a day not checked") << "1111100" << at(19, 7, 0) << -1 << at(21, 7, 30) << alarm
                                                   << QList{at(19, 9, 0)} << "-" << at(21, 7, 30);
        // The Sundays of 20 and 27 December both passed, and one M reports them. The later was 25
        // hours 10 minutes ago, and the next ring is a week after it, in the new year.
        QTest::newRow("Sunday missed two weeks on") << "0000001" << at(13, 8, 0) << -1 << at(20, 7, 30) << alarm
                                                    << QList{at(28, 8, 40)} << "M" << QDateTime(QDate(2027, 1, 3), alarm);
        // A snooze is bound to its moment and not to the chosen days: taken on Monday at 23:57 for
        // 5 minutes, it rings on Tuesday although Tuesday is not chosen.
        QTest::newRow("snooze across midnight") << "1000000" << at(14, 23, 57) << 5 << at(15, 0, 2) << QTime(23, 55)
                                                << QList{at(15, 0, 1, 59), at(15, 0, 2), at(15, 0, 2, 1)}
                                                << "-R-" << at(21, 23, 55);
        QTest::newRow("snooze before the next day's time") << "1111111" << at(14, 7, 31) << 5 << at(14, 7, 36) << alarm
                                                           << QList{at(14, 7, 36), at(15, 7, 30)} << "RR" << at(16, 7, 30);
        QTest::newRow("snooze of a one-shot time") << "" << at(14, 7, 31) << 5 << at(14, 7, 36) << alarm
                                                   << QList{at(14, 7, 35, 59), at(14, 7, 36)} << "-R" << at(15, 7, 30);
        // A snooze seen 84 minutes late passes in silence, unlike an alarm time, which would give
        // M; the following check confirms that it is gone.
        QTest::newRow("snooze slept through") << "0000001" << at(14, 7, 31) << 5 << at(14, 7, 36) << alarm
                                              << QList{at(14, 9, 0), at(14, 9, 1)} << "--" << at(20, 7, 30);
        // Europe/Prague: 29 March 2026 (a Sunday) skips 02:00-03:00; 25 October
        // 2026 (a Sunday) repeats 02:00-03:00.
        const QDateTime spring(QDate(2026, 3, 29), QTime(1, 59, 59));
        const QDateTime springEnd(QDate(2026, 3, 29), QTime(3, 0, 0));
        QTest::newRow("skipped time, Sunday checked") << "0000001" << spring.addDays(-1) << -1 << springEnd << QTime(2, 30)
                                                      << QList{spring, springEnd, springEnd.addSecs(1)}
                                                      << "-R-" << QDateTime(QDate(2026, 4, 5), QTime(2, 30));
        // The moment after the gap stands in for Sunday's 2:30, so it is Sunday's choice that
        // decides, and the watch moves on to Saturday.
        QTest::newRow("skipped time, Sunday not checked") << "0000010" << spring << -1 << QDateTime(QDate(2026, 4, 4), QTime(2, 30))
                                                          << QTime(2, 30) << QList{springEnd}
                                                          << "-" << QDateTime(QDate(2026, 4, 4), QTime(2, 30));
        const QDateTime autumn(QDate(2026, 10, 25), QTime(0, 0), Qt::UTC);
        const auto utcAt = [autumn](int minutes) { return autumn.addSecs(minutes * 60).toLocalTime(); };
        // 00:30 UTC is 02:30 summer time, 01:30 UTC is 02:30 winter time.
        QTest::newRow("repeated time, Sunday checked") << "0000001" << utcAt(-24 * 60) << -1 << utcAt(30) << QTime(2, 30)
                                                       << QList{utcAt(29), utcAt(30), utcAt(89), utcAt(90), utcAt(91)}
                                                       << "-R---"
                                                       << QDateTime(QDate(2026, 11, 1), QTime(2, 30));
        // The arming falls on Saturday at 14:00 local time, after that day's 2:30, so nothing is
        // left over from Saturday and neither 2:30 of Sunday rings.
        QTest::newRow("repeated time, Sunday not checked") << "0000010" << utcAt(-12 * 60) << -1
                                                           << QDateTime(QDate(2026, 10, 31), QTime(2, 30)) << QTime(2, 30)
                                                           << QList{utcAt(30), utcAt(90)} << "--"
                                                           << QDateTime(QDate(2026, 10, 31), QTime(2, 30));
    }

    void regular()
    {
        QFETCH(QString, days);
        QFETCH(QDateTime, armed);
        QFETCH(int, snooze);
        QFETCH(QDateTime, first);
        QFETCH(QTime, alarm);
        QFETCH(QList<QDateTime>, seen);
        QFETCH(QString, verdicts);
        QFETCH(QDateTime, next);
        // A row with a value that FromValue refuses would throw here, so the table must hold valid
        // values.
        const AlarmDays checked = AlarmDays::FromValue(days).value();
        AlarmWatch watch;
        watch.Arm(armed, alarm);
        // The snooze is set after the arming, as it belongs to the alarm time the watch was armed
        // with.
        if (snooze >= 0)
            watch.Snooze(armed, snooze);
        // Next is asked before the checks and again after them, so the moment a check is aimed at
        // is held to the same rules as the verdicts.
        QCOMPARE(watch.Next(armed, alarm, checked), first);
        QString found;
        for (const QDateTime &now : seen)
            found += VerdictLetter(watch.Check(now, alarm, checked));
        QCOMPARE(found, verdicts);
        QCOMPARE(watch.Next(seen.last(), alarm, checked), next);
    }

    // A snooze answered at 07:36:17: the stored minutes within 1 to 99, to the second.
    void snoozeEnd_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QTime>("end");
        QTest::newRow("five") << 5 << QTime(7, 41, 17);
        QTest::newRow("the list's least") << 2 << QTime(7, 38, 17);
        QTest::newRow("one") << 1 << QTime(7, 37, 17);
        // Minutes outside the range are moved to its nearer end: 0 and -5 act as 1, while 100 and
        // 40000 act as 99, which gives 7:36:17 + 1:39 = 9:15:17.
        QTest::newRow("zero") << 0 << QTime(7, 37, 17);
        QTest::newRow("negative") << -5 << QTime(7, 37, 17);
        QTest::newRow("ninety-nine") << 99 << QTime(9, 15, 17);
        QTest::newRow("a hundred") << 100 << QTime(9, 15, 17);
        QTest::newRow("more than a day") << 40000 << QTime(9, 15, 17);
    }

    void snoozeEnd()
    {
        QFETCH(int, minutes);
        QFETCH(QTime, end);
        const QDateTime answered(QDate(2026, 12, 14), QTime(7, 36, 17));
        QCOMPARE(AlarmWatch::SnoozeEnd(answered, minutes), QDateTime(QDate(2026, 12, 14), end));
        AlarmWatch watch;
        watch.Arm(answered, QTime(7, 30));
        watch.Snooze(answered, minutes);
        // The snooze kept by the watch must end at the moment that SnoozeEnd computes, so whoever
        // shows that moment and the ring itself agree.
        QCOMPARE(watch.SnoozeTime(), QDateTime(QDate(2026, 12, 14), end));
    }

    // The watch armed anew (an answer, the switch on, settings applied) at
    // moments marked "A", checked at those marked "C": one alarm time rings
    // once, however the clock was set before the arming. 'verdicts' has one
    // letter a check (VerdictLetter).
    void armedAnew_data()
    {
        QTest::addColumn<QList<QDateTime>>("moments");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("verdicts");
        const auto at = [](int h, int m, int s, int days = 0) { return QDateTime(QDate(2026, 12, 15).addDays(days), QTime(h, m, s)); };
        QTest::newRow("in the ring's second") << QList{at(7, 0, 0), at(7, 0, 0), at(7, 0, 0), at(7, 0, 1)} << "CACC"
                                              << "R--";
        QTest::newRow("set back, then armed") << QList{at(7, 0, 0), at(6, 59, 4), at(6, 59, 30), at(7, 0, 0), at(7, 0, 1)}
                                              << "CACCC" << "R---";
        QTest::newRow("set back, armed, then the next day")
            << QList{at(7, 0, 0), at(6, 59, 4), at(7, 0, 0), at(6, 59, 59, 1), at(7, 0, 0, 1)} << "CACCC" << "R--R";
        // The check at 8:10 is 70 minutes past the alarm time and would give M for a time still
        // open. It gives nothing, as the new arming at 6:30 did not forget the ring already given.
        QTest::newRow("set back an hour, armed, then past the hour")
            << QList{at(7, 0, 0), at(6, 30, 0), at(8, 10, 0)} << "CAC" << "R-";
        QTest::newRow("armed twice") << QList{at(7, 0, 0), at(6, 59, 4), at(6, 59, 50), at(7, 0, 0)} << "CAAC" << "R-";
    }

    void armedAnew()
    {
        QFETCH(QList<QDateTime>, moments);
        QFETCH(QString, kinds);
        QFETCH(QString, verdicts);
        const QTime alarm(7, 0, 0);
        AlarmWatch watch;
        // The watch is first armed a second before the row begins, at 6:59:59, so that the opening
        // check at 7:00:00 rings.
        watch.Arm(moments.first().addSecs(-1), alarm);
        QString found;
        // Armings add no letter, so 'verdicts' is shorter than 'kinds', while 'kinds' needs one
        // letter for each moment.
        for (int event = 0; event < moments.size(); ++event) {
            if (kinds[event] == u'A')
                watch.Arm(moments[event], alarm);
            else
                found += VerdictLetter(watch.Check(moments[event], alarm));
        }
        QCOMPARE(found, verdicts);
    }

    // A snooze answers the ring of the alarm time it was taken for: armed with
    // a new time, the watch drops it; armed with the same time, it stays.
    void newTimeDropsTheSnooze()
    {
        const QDateTime ring(QDate(2026, 12, 14), QTime(7, 30));
        AlarmWatch watch;
        watch.Arm(ring, QTime(7, 30));
        watch.Snooze(ring, 5);
        watch.Arm(ring.addSecs(60), QTime(7, 30));
        // The snooze's end at 7:35 comes before tomorrow's alarm time, so Next gives the earlier
        // of the two.
        QCOMPARE(watch.Next(ring.addSecs(60), QTime(7, 30)), ring.addSecs(5 * 60));
        watch.Arm(ring.addSecs(90), QTime(8, 0));
        QVERIFY(!watch.SnoozeTime().isValid());
        QCOMPARE(watch.Next(ring.addSecs(90), QTime(8, 0)), QDateTime(ring.date(), QTime(8, 0)));
        // This is the moment at which the dropped snooze would have rung; the new alarm time is
        // still 25 minutes away.
        QCOMPARE(watch.Check(ring.addSecs(5 * 60), QTime(8, 0)), AlarmWatch::Verdict::None);
    }

    // The moment a ring answered: the alarm time however late it rang, or the snooze's.
    void lastRing()
    {
        const QDateTime day(QDate(2026, 12, 14), QTime(7, 0));
        AlarmWatch watch;
        QVERIFY(!watch.LastRing().isValid());
        watch.Arm(day.addSecs(-60), QTime(7, 0));
        QCOMPARE(watch.Check(day.addSecs(40 * 60), QTime(7, 0)), AlarmWatch::Verdict::Ring);
        // The ring came at 7:40, but the moment kept is 7:00, the time it was due.
        QCOMPARE(watch.LastRing(), day);
        watch.Snooze(day.addSecs(41 * 60 + 7), 5);
        QCOMPARE(watch.Check(day.addSecs(46 * 60 + 7), QTime(7, 0)), AlarmWatch::Verdict::Ring);
        QCOMPARE(watch.LastRing(), day.addSecs(46 * 60 + 7));
    }

    // The snooze outlives a new arming (settings applied again), rings once and
    // is gone; one that has passed unseen is dropped as the watch is armed.
    void snoozeRingsOnce()
    {
        const QDateTime ring(QDate(2026, 12, 14), QTime(7, 30));
        const QTime alarm(7, 30);
        AlarmWatch watch;
        watch.Arm(ring, alarm);
        watch.Snooze(ring, 5);
        watch.Arm(ring.addSecs(60), alarm);
        QCOMPARE(watch.SnoozeTime(), ring.addSecs(5 * 60));
        // One second short of the five minutes gives nothing, so the snooze does not ring early.
        QCOMPARE(watch.Check(ring.addSecs(299), alarm), AlarmWatch::Verdict::None);
        QCOMPARE(watch.Check(ring.addSecs(300), alarm), AlarmWatch::Verdict::Ring);
        QVERIFY(!watch.SnoozeTime().isValid());
        QCOMPARE(watch.Check(ring.addSecs(301), alarm), AlarmWatch::Verdict::None);

        watch.Snooze(ring.addSecs(600), 5);
        // The snooze set at 600 seconds ended at 900, before this arming at 1000, and is dropped
        // without a ring. The one set next would end at 1300, where the last check finds it
        // forgotten.
        watch.Arm(ring.addSecs(1000), alarm);
        QVERIFY(!watch.SnoozeTime().isValid());
        watch.Snooze(ring.addSecs(1000), 5);
        watch.ForgetSnooze();
        QCOMPARE(watch.Check(ring.addSecs(1300), alarm), AlarmWatch::Verdict::None);
    }
};

// This main creates no application object, which is enough as the tests need no event loop or
// window. The included moc file holds the meta-object code that a Q_OBJECT class declared in a
// source file needs to link.
QTEST_APPLESS_MAIN(TestAlarmRules)
#include "tst_alarmrules.moc"
