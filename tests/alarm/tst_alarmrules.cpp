#include "alarm/AlarmTime.h"
#include "alarm/AlarmWatch.h"
#include "alarm/TimeText.h"
#include "platform/AppError.h"

#include <QTest>

#include <ctime>

class TestAlarmRules : public QObject
{
    Q_OBJECT

private slots:
    void timeText_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("leading zeros") << 7 << 5 << 0 << "07:05:00";
        QTest::newRow("two digits") << 20 << 0 << 0 << "20:00:00";
        QTest::newRow("ten has no zero") << 10 << 10 << 10 << "10:10:10";
        QTest::newRow("three digits stay") << 123 << 5 << 9 << "123:05:09";
    }

    void timeText()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, text);
        QCOMPARE(Alarm_Time_Text(uint16_t(hour), uint16_t(minute), uint16_t(second)), text);
        QCOMPARE(AlarmCaption(text), "Tikotron - (Alarm: " + text + ")");
    }

    void snooze_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("newHour");
        QTest::addColumn<int>("newMinute");
        QTest::newRow("next hour") << 20 << 58 << 5 << 21 << 3;
        QTest::newRow("past midnight") << 23 << 57 << 5 << 0 << 2;
        QTest::newRow("zero") << 6 << 30 << 0 << 6 << 30;
        QTest::newRow("negative") << 0 << 2 << -5 << 23 << 57;
        QTest::newRow("more than a day") << 10 << 0 << 1445 << 10 << 5;
        QTest::newRow("hand-edited hour") << 100 << 0 << 5 << 4 << 5;
    }

    void snooze()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, minutes);
        uint16_t h = uint16_t(hour);
        uint16_t m = uint16_t(minute);
        Snooze(h, m, minutes);
        QFETCH(int, newHour);
        QFETCH(int, newMinute);
        QCOMPARE(int(h), newHour);
        QCOMPARE(int(m), newMinute);
    }

    void parsesTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("hour and minute") << "7:05" << QTime(7, 5);
        QTest::newRow("seconds") << "07:05:09" << QTime(7, 5, 9);
        QTest::newRow("milliseconds") << "23:59:59.999" << QTime(23, 59, 59, 999);
        QTest::newRow("milliseconds after a comma") << "23:59:59,999" << QTime(23, 59, 59, 999);
        QTest::newRow("blanks before numbers") << "  7: 5: 9" << QTime(7, 5, 9);
        QTest::newRow("trailing blanks") << "7:05 " << QTime(7, 5);
        QTest::newRow("midnight") << "0:00" << QTime(0, 0);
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
        QTest::newRow("impossible date") << "2026-02-30";
        QTest::newRow("date alone") << "2026-12-15";
        QTest::newRow("separator without minutes") << "7:";
    }

    void rejectsWithItsMessage()
    {
        QFETCH(QString, text);
        try {
            StrToDateTime(text, DateTimeFormat{});
            QFAIL("accepted");
        } catch (const AppError &error) {
            QCOMPARE(error.message(), "'" + text + "' is not a valid date and time");
        }
    }

    void followsTheLocale()
    {
        const DateTimeFormat czech = DateTimeFormatOf(QLocale(QLocale::Czech, QLocale::Czechia));
        QCOMPARE(czech.timeSeparator, u':');
        QCOMPARE(czech.dateSeparator, u'.');
        QCOMPARE(czech.dateOrder, QStringLiteral("DMY"));
        QCOMPARE(StrToDateTime("15.12.2026 7:05:09,5", czech), QTime(7, 5, 9, 5));
        QCOMPARE(StrToDateTime("7:05:09.5", czech), QTime(7, 5, 9, 5));
        // A Czech date, not a time: refused rather than taken as midnight.
        for (const QString date : {"7.05", "15.12", "15.12.2026"})
            QVERIFY_THROWS_EXCEPTION(AppError, StrToDateTime(date, czech));
    }

    // Summer time rows need a zone that has it.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Prague");
        tzset();
    }

    // Each row: when the watch was armed, the wall clock that successive
    // checks see, the alarm time, and which of the checks ring.
    void watch_data()
    {
        QTest::addColumn<QDateTime>("armed");
        QTest::addColumn<QList<QDateTime>>("seen");
        QTest::addColumn<QTime>("alarm");
        QTest::addColumn<QList<bool>>("rings");
        const QDate day(2026, 12, 15);
        const auto at = [day](int h, int m, int s, int days = 0) { return QDateTime(day.addDays(days), QTime(h, m, s)); };
        const QTime alarm(7, 0, 0);
        QTest::newRow("the alarm second") << at(6, 59, 58) << QList{at(6, 59, 59), at(7, 0, 0), at(7, 0, 0), at(7, 0, 1)}
                                          << alarm << QList{false, true, false, false};
        QTest::newRow("a skipped second") << at(6, 59, 58) << QList{at(6, 59, 59), at(7, 0, 1), at(7, 0, 2)}
                                          << alarm << QList{false, true, false};
        QTest::newRow("across midnight") << at(23, 59, 58) << QList{at(23, 59, 59), at(0, 0, 1, 1)}
                                         << QTime(0, 0, 0) << QList{false, true};
        QTest::newRow("clock set back") << at(6, 59, 59) << QList{at(7, 0, 0), at(6, 59, 0), at(6, 59, 59), at(7, 0, 0), at(7, 0, 1)}
                                        << alarm << QList{true, false, false, false, false};
        QTest::newRow("set back a day") << at(7, 0, 5) << QList{at(6, 0, 0, -1), at(7, 0, 0, -1), at(7, 0, 0), at(7, 0, 0, 1)}
                                        << alarm << QList{false, false, false, true};
        QTest::newRow("step of an hour") << at(6, 30, 0) << QList{at(7, 30, 0), at(7, 30, 1)} << alarm << QList{true, false};
        QTest::newRow("woken 40 minutes late") << at(6, 0, 0) << QList{at(7, 40, 0), at(7, 40, 1)}
                                               << alarm << QList{true, false};
        QTest::newRow("woken two hours late") << at(6, 0, 0) << QList{at(9, 0, 0), at(9, 0, 1)}
                                              << alarm << QList{false, false};
        QTest::newRow("suspended 13 hours") << at(19, 0, 0, -1) << QList{at(8, 0, 0), at(8, 29, 59), at(8, 30, 0)}
                                            << QTime(8, 30, 0) << QList{false, false, true};
        QTest::newRow("suspended 13 hours, late") << at(19, 0, 0, -1) << QList{at(8, 0, 0), at(8, 0, 1)}
                                                  << QTime(7, 30, 0) << QList{true, false};
        QTest::newRow("suspended 3 days") << at(12, 0, 0, -3) << QList{at(6, 59, 59), at(7, 0, 0)} << alarm << QList{false, true};
        QTest::newRow("armed at the alarm second") << at(7, 0, 0) << QList{at(7, 0, 0), at(7, 0, 1)}
                                                   << alarm << QList{false, false};
        QTest::newRow("next day") << at(7, 2, 0) << QList{at(12, 0, 0), at(18, 0, 0), at(23, 59, 59), at(6, 0, 0, 1), at(7, 0, 0, 1)}
                                  << alarm << QList{false, false, false, false, true};
        QTest::newRow("hour beyond the clock") << at(0, 0, 0) << QList{at(1, 0, 0), at(2, 0, 0)}
                                               << QTime() << QList{false, false};
        // Europe/Prague: 29 March 2026 skips 02:00-03:00; 25 October 2026 repeats 02:00-03:00.
        const QDateTime springBefore(QDate(2026, 3, 29), QTime(1, 59, 59));
        QTest::newRow("skipped by summer time") << springBefore << QList{springBefore.addSecs(1), springBefore.addSecs(2)}
                                                << QTime(2, 30, 0) << QList{true, false};
        const QDateTime autumn(QDate(2026, 10, 25), QTime(0, 0), Qt::UTC);
        const auto utcAt = [autumn](int minutes) { return autumn.addSecs(minutes * 60).toLocalTime(); };
        // 00:30 UTC is 02:30 summer time, 01:30 UTC is 02:30 winter time.
        QTest::newRow("repeated by winter time") << utcAt(29) << QList{utcAt(30), utcAt(89), utcAt(90), utcAt(91)}
                                                 << QTime(2, 30, 0) << QList{true, false, false, false};
    }

    // Where the alarm's check is aimed: the first moment after now at which
    // the local clock shows the alarm time.
    void nextOccurrence_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QTime>("alarm");
        QTest::addColumn<QDateTime>("next");
        const QDate day(2026, 12, 15);
        const QTime alarm(7, 0, 0);
        QTest::newRow("later today") << QDateTime(day, QTime(6, 0)) << alarm << QDateTime(day, alarm);
        QTest::newRow("at the alarm second") << QDateTime(day, alarm) << alarm << QDateTime(day.addDays(1), alarm);
        QTest::newRow("passed today") << QDateTime(day, QTime(8, 0)) << alarm << QDateTime(day.addDays(1), alarm);
        QTest::newRow("hour beyond the clock") << QDateTime(day, QTime(8, 0)) << QTime() << QDateTime();
        // Europe/Prague: 29 March 2026 skips 02:00-03:00; 25 October 2026 repeats 02:00-03:00.
        QTest::newRow("skipped by summer time") << QDateTime(QDate(2026, 3, 29), QTime(1, 0)) << QTime(2, 30)
                                                << QDateTime(QDate(2026, 3, 29), QTime(3, 0));
        QTest::newRow("before the short day") << QDateTime(QDate(2026, 3, 28), QTime(3, 30)) << QTime(3, 15)
                                              << QDateTime(QDate(2026, 3, 29), QTime(3, 15));
        QTest::newRow("repeated by winter time") << QDateTime(QDate(2026, 10, 25), QTime(0, 0)) << QTime(2, 30)
                                                 << QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC).toLocalTime();
    }

    void nextOccurrence()
    {
        QFETCH(QDateTime, now);
        QFETCH(QTime, alarm);
        QFETCH(QDateTime, next);
        const QDateTime found = AlarmWatch::NextOccurrence(now, alarm);
        QCOMPARE(found.isValid(), next.isValid());
        if (next.isValid())
            QCOMPARE(found.toSecsSinceEpoch(), next.toSecsSinceEpoch());
    }

    void watch()
    {
        QFETCH(QDateTime, armed);
        QFETCH(QList<QDateTime>, seen);
        QFETCH(QTime, alarm);
        QFETCH(QList<bool>, rings);
        AlarmWatch watch;
        watch.Arm(armed);
        QList<bool> rang;
        for (const QDateTime &now : seen)
            rang << watch.Check(now, alarm);
        QCOMPARE(rang, rings);
    }
};

QTEST_APPLESS_MAIN(TestAlarmRules)
#include "tst_alarmrules.moc"
