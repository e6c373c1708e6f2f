#include "face/ClockPainter.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/toolkit/AppError.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/desktop/QuitRequests.h"
#include "settings/TfNastaveni.h"
#include "../support/ErrorBoxes.h"
#include "../support/MainWindow.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

// Counts the paint events that a widget receives.
struct PaintCounter : QObject
{
    int count = 0;
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<TfCifernik1> window;

    void start(const QStringList &settings = {})
    {
        window = ShownMainWindow(folder, settings);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The settings as the program reads them: the main window at start-up,
    // then the settings dialog as it loads and the main window once more.
    std::unique_ptr<TfNastaveni> readByWindowAndDialog(const QStringList &settings)
    {
        folder = std::make_unique<TestProgramFolder>();
        folder->writeSettings(settings);
        window = std::make_unique<TfCifernik1>();
        fCifernik1 = window.get();
        window->FormCreate();
        auto dialog = std::make_unique<TfNastaveni>();
        RunHandler([&dialog] { dialog->ini_Load(); });
        RunHandler([this] { window->Nakresli_Hodiny(); });
        fCifernik1 = nullptr;
        return dialog;
    }

private slots:
    void cleanup()
    {
        CloseErrorBoxes();
        window.reset();
        folder.reset();
    }

    void withoutSettingsFileOpensWithDefaults()
    {
        start();
        QCOMPARE(window->OuterLeft(), 220);
        QCOMPARE(window->OuterTop(), 213);
        QCOMPARE(window->OuterWidth(), 344);
        QCOMPARE(window->OuterHeight(), 349);
        QCOMPARE(window->Color(), 0);
        QCOMPARE(ClockState.BarvaCif, TColor(0x8000000F));
        QCOMPARE(ClockState.BarvaHod, 65535);
        QCOMPARE(ClockState.BarvaMin, 65535);
        QCOMPARE(ClockState.BarvaSec, 255);
        QCOMPARE(ClockState.Cifernik, 0);
        QCOMPARE(window->Timer1Interval(), 500);
        QVERIFY(window->Timer1.isActive());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->windowOpacity(), 1.0);
        QVERIFY(!ClockState.AlarmPov);
        QCOMPARE(ClockState.AlarmHod, 20);
        QCOMPARE(ClockState.DelkaHod, 0.75);
        QCOMPARE(ClockState.VelikostKol, 5);
        QCOMPARE(ClockState.FontSize, 16);
        QCOMPARE(ClockState.AlarmText.text(), QStringLiteral("Zvoním"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron"));
        QVERIFY(!QFileInfo::exists(SettingsPath));
    }

    void sizeFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("centerX");
        QTest::addColumn<int>("centerY");
        QTest::addColumn<int>("radius");
        QTest::newRow("344") << 344 << 167 << 160 << 137;
        QTest::newRow("100") << 100 << 48 << 46 << 40;
        QTest::newRow("205") << 205 << 100 << 95 << 82;
        QTest::newRow("400") << 400 << 195 << 186 << 160;
    }

    void sizeFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, centerX);
        QFETCH(int, centerY);
        QFETCH(int, radius);
        start();
        window->SetOuterWidth(width);
        window->resize(window->width(), window->height() + 50); // dragging the bottom edge
        QTRY_COMPARE(window->OuterHeight(), width + 5);
        QCOMPARE(window->OuterWidth(), width);
        QCOMPARE(ClockState.CenterX, centerX);
        QCOMPARE(ClockState.CenterY, centerY);
        QCOMPARE(ClockState.Radius, radius);
    }

    void storedSizeKeepsHeightTiedToWidth()
    {
        start({"Velikost=1", "Width=300", "Height=500"});
        QTRY_COMPARE(window->OuterHeight(), 305);
        QCOMPARE(window->OuterWidth(), 300);
    }

    void centringWinsOverStoredPosition()
    {
        start({"Pozice=1", "Top=10", "Left=20", "Centrovat=1"});
        // On the 800 x 800 offscreen screen.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
        QCOMPARE(window->OuterLeft(), 228);
        QCOMPARE(window->OuterTop(), 220);
    }

    void storedPositionIsRestored_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("shown");
        // A 344 x 361 window (its size before the first show) on the 800 x 800 offscreen screen.
        QTest::newRow("inside") << QPoint(33, 100) << QPoint(33, 100);
        QTest::newRow("above the top") << QPoint(33, -8) << QPoint(33, 0);
        QTest::newRow("far right and below") << QPoint(3000, 2000) << QPoint(456, 439);
        QTest::newRow("left of the screen") << QPoint(-500, 451) << QPoint(0, 439);
    }

    // The window stands wholly on the screen; the file keeps the place stored
    // (a monitor absent today) until the window is moved.
    void storedPositionIsRestored()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, shown);
        folder = std::make_unique<TestProgramFolder>();
        folder->writeSettings({"Pozice=1", QStringLiteral("Top=%1").arg(stored.y()), QStringLiteral("Left=%1").arg(stored.x())});
        window = std::make_unique<TfCifernik1>();
        window->Nakresli_Hodiny();
        QCOMPARE(QPoint(window->OuterLeft(), window->OuterTop()), shown);
        window->Save_Set();
        QCOMPARE(QPoint(folder->value("Left").toInt(), folder->value("Top").toInt()), stored);
        window->Vlevo_Nahore();
        window->Save_Set();
        QCOMPARE(QPoint(folder->value("Left").toInt(), folder->value("Top").toInt()), QPoint(0, 0));
    }

    void alarmCaption_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one digit") << "7" << "Tikotron - (Alarm: 07:05:00)";
        QTest::newRow("two digits") << "10" << "Tikotron - (Alarm: 10:05:00)";
    }

    void alarmCaption()
    {
        QFETCH(QString, hour);
        QFETCH(QString, caption);
        start({"AlarmPov=1", "AlarmHod=" + hour, "AlarmMin=5", "AlarmSec=0"});
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(window->Alarm.isActive());
        QVERIFY(window->Cas_Alarmu->isEnabled());
        QVERIFY(window->Budk1->isChecked());
        QVERIFY(window->Image1.isVisible());
    }

    void switchingAlarmOffInFileTakesEverythingBack()
    {
        start({"AlarmPov=1"});
        folder->writeSettings({"AlarmPov=0"});
        window->Nakresli_Hodiny();
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron"));
        QVERIFY(!window->Alarm.isActive());
        QVERIFY(!window->Cas_Alarmu->isEnabled());
        QVERIFY(!window->Budk1->isChecked());
        QVERIFY(window->Image1.isHidden());
    }

    // As the settings dialog shows it: an opacity out of range is the nearest end.
    void opacityIsClamped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("above") << "300" << 255;
        QTest::newRow("below") << "-20" << 0;
        QTest::newRow("within") << "44" << 44;
    }

    void opacityIsClamped()
    {
        QFETCH(QString, stored);
        QFETCH(int, value);
        start({"Pruhlednost=1", "PruhlednostVal=" + stored});
        QCOMPARE(window->AlphaBlendValue(), value);
        QCOMPARE(window->windowOpacity(), value / 255.0);
    }

    void translucencyOffShowsOpaque()
    {
        start({"Pruhlednost=0", "PruhlednostVal=20"});
        QCOMPARE(window->windowOpacity(), 1.0);
    }

    // The interval is taken within the settings dialog's range, 1 to 1000 ms:
    // 0 or less would stop the clock, and a huge one would never tick again.
    void intervalOutsideItsRangeStillTicks_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-1";
        QTest::newRow("largest") << "2147483647";
    }

    void intervalOutsideItsRangeStillTicks()
    {
        QFETCH(QString, interval);
        start({"Interval=" + interval});
        QVERIFY(window->Timer1.isActive());
        const int second = ClockState.TimeSec;
        QTRY_VERIFY_WITH_TIMEOUT(ClockState.TimeSec != second, 3000);
    }

    void longAlarmTextIsCut()
    {
        start({"AlarmText=" + QString(300, QLatin1Char('x'))});
        QCOMPARE(ClockState.AlarmText.length(), 255);
    }

    // Malformed alarm days cost only their key: shown once, the alarm one-shot
    // at its stored time, the value left in the file. The file is edited while
    // the clock runs a regular alarm, and read again as the settings dialog closes.
    void badAlarmDaysCostOnlyTheirKey()
    {
        ModalAnswerer answerer;
        const std::unique_ptr<TfNastaveni> dialog =
            readByWindowAndDialog({"AlarmPov=1", "AlarmHod=7", "AlarmMin=30", "AlarmDny=1111111", "Zdrimnout=9"});
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 07:30:00 denně)"));
        folder->writeSettings({"AlarmPov=1", "AlarmHod=7", "AlarmMin=30", "AlarmDny=11111", "Zdrimnout=9"});
        fCifernik1 = window.get();
        RunHandler([&dialog] { dialog->ini_Load(); });
        RunHandler([this] { window->Nakresli_Hodiny(); });
        fCifernik1 = nullptr;
        QCOMPARE(OpenBoxTexts(), QStringList{"AlarmDny=11111 v souboru nastavení " + SettingsPath
                                             + " není platná volba dnů budíku: budík zvoní v kterýkoli den."});
        QVERIFY(!ClockState.AlarmDny.Regular());
        QVERIFY(ClockState.AlarmPov);
        QCOMPARE(ClockState.Zdrimnout, 9);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 07:30:00)"));
        window->close();
        QCOMPARE(folder->value("AlarmDny"), "11111");
    }

    // A bad colour costs only its own key: shown once in the error box (the
    // settings dialog reads it again as it loads), that key at its
    // default, every other key read and applied, and the close writes back
    // what was read.
    void badColourCostsOnlyItsKey()
    {
        ModalAnswerer answerer;
        const std::unique_ptr<TfNastaveni> read = readByWindowAndDialog(
            {"BarvaHod=255", "BarvaSec=clNothing", "BarvaPoz=clWhite", "Pozice=1", "Top=100", "Left=120", "AlarmPov=1",
             "AlarmHod=7", "AlarmMin=30", "Zdrimnout=9"});
        TfNastaveni &dialog = *read;
        QCOMPARE(OpenBoxTexts(), QStringList{"BarvaSec=clNothing v souboru nastavení " + SettingsPath
                                             + " není platná barva („clNothing“ není platné celé číslo): platí výchozí barva."});
        QCOMPARE(ErrorBoxes().constFirst()->windowTitle(), "Tikotron");
        QCOMPARE(ErrorBoxes().constFirst()->icon(), QMessageBox::Critical);
        QCOMPARE(dialog.Controls().ColorBox4.Value(), 255);
        QCOMPARE(dialog.Controls().ColorBox5.Value(), 0x00FFFFFF);

        QCOMPARE(ClockState.BarvaHod, 255);
        QCOMPARE(ClockState.BarvaSec, 255);
        QCOMPARE(window->Color(), 0x00FFFFFF);
        QVERIFY(ClockState.AlarmPov);
        QCOMPARE(ClockState.Zdrimnout, 9);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tikotron - (Alarm: 07:30:00)"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->OuterTop(), 100);
        QCOMPARE(window->OuterLeft(), 120);

        window->close();
        for (const auto &[key, value] : {std::pair{"AlarmPov", "1"}, {"AlarmHod", "7"}, {"AlarmMin", "30"},
                                         {"Top", "100"}, {"Left", "120"}})
            QCOMPARE(folder->value(key), QString::fromLatin1(value));
        QCOMPARE(folder->value("BarvaSec"), "clNothing");
    }

    // A stored size larger than the screen's work area (offscreen: 800 x 800)
    // is never the user's choice: the window stays within it.
    void sizeStaysWithinTheScreen_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("wide") << "32767" << "361";
        QTest::newRow("every size key huge") << "32767" << "32767";
        QTest::newRow("just too wide") << "801" << "300";
    }

    void sizeStaysWithinTheScreen()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        start({"Velikost=1", "Width=" + width, "Height=" + height, "FontSize=32767", "VelikostKol=32767"});
        QCOMPARE(window->screen()->availableGeometry(), QRect(0, 0, 800, 800));
        QCOMPARE(window->OuterWidth(), 795);
        QCOMPARE(window->OuterHeight(), 800);
        QCOMPARE(ClockState.Radius, 318);
    }

    // A stored width that wraps round to a tiny window (the field holds 16 bits)
    // still shows a face, and the close stores that size, not the tiny one.
    void sizeShowsAFace_data()
    {
        QTest::addColumn<QString>("width");
        QTest::newRow("largest") << "2147483647";
        QTest::newRow("minus one") << "-1";
        QTest::newRow("minus five") << "-5";
        QTest::newRow("three") << "3";
    }

    void sizeShowsAFace()
    {
        QFETCH(QString, width);
        start({"Velikost=1", "Width=" + width, "Height=1"});
        QCOMPARE(window->OuterWidth(), 100);
        QCOMPARE(window->OuterHeight(), 105);
        window->Save_Set();
        QCOMPARE(folder->value("Width"), "100");
        QCOMPARE(folder->value("Height"), "105");
    }

    // An interrupted save leaves ".tikotron.ini.unfinished-save-" and six
    // letters or digits; that alone goes. The user's own copies stay, and so
    // do names that earlier saves left ("tikotron.ini." and six characters),
    // since nothing tells them apart from the user's "tikotron.ini.backup".
    void leftoverSavesAreRemoved()
    {
        folder = std::make_unique<TestProgramFolder>();
        folder->writeSettings({"Interval=100"});
        const QDir dir(folder->path());
        const QStringList kept{"tikotron.ini.backup", "tikotron.ini.zaloha", "tikotron.ini.orig01",
                               "tikotron.ini.README", "tikotron.ini.bak", "tikotron.ini.AbCdEf",
                               ".tikotron.ini.unfinished-save-AbCdE", ".tikotron.ini.unfinished-save-AbCdEfG",
                               ".tikotron.ini.unfinished-save-AbCdÉf", ".TIKOTRON.INI.unfinished-save-AbCdEf",
                               ".other.ini.unfinished-save-AbCdEf", "tikotron.ini.unfinished-save-AbCdEf"};
        for (const QString &name : kept + QStringList{".tikotron.ini.unfinished-save-AbCd12",
                                                      ".tikotron.ini.unfinished-save-x1Y2z3"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(dir.mkdir(".tikotron.ini.unfinished-save-Folde"));
        RemoveLeftoverSaves();
        QStringList left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList expected = kept + QStringList{"tikotron.ini", ".tikotron.ini.unfinished-save-Folde"};
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(folder->value("Interval"), "100");
    }

    void saveSetWritesNineKeys()
    {
        start({"Velikost=0", "Pozice=0"});
        ClockState.AlarmPov = false;
        ClockState.AlarmHod = 6;
        ClockState.AlarmMin = 30;
        ClockState.AlarmSec = 0;
        window->move(40, 50);
        window->Save_Set();
        QCOMPARE(folder->value("OnTop"), "0");
        QCOMPARE(folder->value("Width"), "344");
        QCOMPARE(folder->value("Height"), "349");
        QCOMPARE(folder->value("Top"), "50");
        QCOMPARE(folder->value("Left"), "40");
        QCOMPARE(folder->value("AlarmPov"), "0");
        QCOMPARE(folder->value("AlarmHod"), "6");
        QCOMPARE(folder->value("AlarmMin"), "30");
        QCOMPARE(folder->value("AlarmSec"), "0");
        QCOMPARE(folder->value("Velikost"), "0");
        QCOMPARE(folder->value("Cifernik"), "<missing>");
    }

    void closingSavesAndRestartRestores()
    {
        start({"Velikost=1", "Pozice=1"});
        window->SetOuterWidth(300);
        QTRY_COMPARE(window->OuterHeight(), 305);
        window->move(61, 72);
        QSignalSpy closed(window.get(), &TfCifernik1::Closed);
        window->Konec();
        QCOMPARE(closed.count(), 1);
        window = std::make_unique<TfCifernik1>();
        window->Nakresli_Hodiny();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->OuterWidth(), 300);
        QCOMPARE(window->OuterHeight(), 305);
        QCOMPARE(window->OuterLeft(), 61);
        QCOMPARE(window->OuterTop(), 72);
    }

    void refusedSaveOnCloseIsShownAndCloseGoesAhead()
    {
        start();
        QVERIFY(QDir(folder->path()).mkdir("tikotron.ini")); // a folder where the file should be
        QSignalSpy closed(window.get(), &TfCifernik1::Closed);
        ModalAnswerer answerer;
        window->close();
        QCOMPARE(answerer.texts(), QStringList{"Nastavení nelze uložit do souboru " + SettingsPath + ": soubor zůstává, jak byl."});
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window->isVisible());
    }

    void tickRepaintsTheFace()
    {
        start({"Interval=20"});
        const QImage before = window->Surface().copy();
        ClockState.BarvaSec = 0x00FF00; // green; the next tick shows it
        QTRY_VERIFY(window->Surface() != before);
        const QPoint centre(ClockState.CenterX, ClockState.CenterY);
        QCOMPARE(window->Surface().pixelColor(centre), QColor(0, 255, 0));
    }

    // The window shows every line of its face, also where one copy of it is cut in parts.
    void windowShowsItsWholeFace()
    {
        start({"Interval=20"});
        QImage shown(window->size(), QImage::Format_RGB32);
        shown.fill(Qt::magenta); // in no colour of the face: a line left out shows
        window->render(&shown);
        QVERIFY(shown == window->Surface());
    }

    // The face as a whole frame on a cleared window shows it at the time of the last frame.
    QImage wholeFrame() const
    {
        QImage image(window->Surface().size(), QImage::Format_RGB32);
        Canvas canvas(&image);
        canvas.setPalette(window->palette());
        canvas.Fill(window->Color());
        TClockState state = ClockState;
        Paint_Clock(canvas, window->Color(), state, QTime(state.TimeHour, state.TimeMin, state.TimeSec));
        return image;
    }

    static void waitForTheNextSecond()
    {
        const int second = QTime::currentTime().second();
        QTRY_VERIFY(QTime::currentTime().second() != second);
    }

    // Applying settings draws the new face over the old one; the next tick shows
    // the new face alone, as a whole frame on a cleared window shows it.
    void tickAfterSettingsShowsOnlyTheNewFace()
    {
        start({"Interval=20", "Cifernik=1"});
        folder->writeSettings({"Interval=20", "Cifernik=0", "BarvaCif=16777215"});
        window->Nakresli_Hodiny();
        // Right after the settings, the numeral "3" of the old face still shows beside its dot.
        QVERIFY(window->Surface() != wholeFrame());
        QTRY_VERIFY(window->Surface() == wholeFrame());
    }

    // A tick within the second of the last frame moves no hand: nothing is
    // painted, so nothing reaches the window system.
    void tickThatMovesNothingPaintsNothing()
    {
        start({"Interval=0"});
        PaintCounter paints(window.get());
        int second = -1;
        while (second != ClockState.TimeSec) { // both ticks within one second
            window->Updejtni();
            second = ClockState.TimeSec;
            paints.count = 0;
            window->Updejtni();
        }
        QCOMPARE(paints.count, 0);
        waitForTheNextSecond();
        window->Updejtni();
        QCOMPARE(paints.count, 1);
    }

    // Hidden, the clock neither ticks nor paints; shown again, its first frame
    // shows the time then, whole, before any tick.
    void hiddenFaceRestsAndIsRightWhenShown()
    {
        start({"Interval=20"});
        window->hide();
        QVERIFY(!window->Timer1.isActive());
        const QImage hidden = window->Surface().copy();
        const QTime hiddenAt(ClockState.TimeHour, ClockState.TimeMin, ClockState.TimeSec);
        PaintCounter paints(window.get());
        waitForTheNextSecond();
        waitForTheNextSecond();
        QCOMPARE(paints.count, 0);
        QVERIFY(window->Surface() == hidden);
        QCOMPARE(QTime(ClockState.TimeHour, ClockState.TimeMin, ClockState.TimeSec), hiddenAt);

        const QTime now = QTime::currentTime();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->Timer1.isActive());
        QVERIFY(QTime(ClockState.TimeHour, ClockState.TimeMin, ClockState.TimeSec) >= QTime(now.hour(), now.minute(), now.second()));
        QVERIFY(window->Surface() == wholeFrame());
        QImage shown(window->size(), QImage::Format_RGB32);
        shown.fill(Qt::magenta);
        window->render(&shown);
        QVERIFY(shown == window->Surface());
    }

    void wholeSecondsTickOnTheSecond_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("aimed");
        QTest::newRow("one second") << 1000 << true;
        QTest::newRow("half a second") << 500 << true;
        QTest::newRow("999 ms") << 999 << true;
        QTest::newRow("fastest") << 1 << true;
    }

    // Whole seconds, and intervals below one, are aimed anew at every tick, at
    // most their whole seconds (and the margin past the change) ahead; other
    // intervals repeat at their own pace.
    void wholeSecondsTickOnTheSecond()
    {
        QFETCH(int, interval);
        QFETCH(bool, aimed);
        start({"Interval=" + QString::number(interval)});
        QVERIFY(window->Timer1.isActive());
        QCOMPARE(window->Timer1.isSingleShot(), aimed);
        if (!aimed) {
            QCOMPARE(window->Timer1.interval(), interval);
            return;
        }
        const int seconds = std::max(interval, 1000);
        window->Updejtni();
        QVERIFY(window->Timer1.isActive());
        QVERIFY(window->Timer1.interval() <= seconds + 2);
        QVERIFY(window->Timer1.interval() > seconds - 1000);
        const int second = ClockState.TimeSec;
        QTRY_VERIFY_WITH_TIMEOUT(ClockState.TimeSec != second, 10000);
        QVERIFY(window->Timer1.isActive());
    }

    // SIGTERM (a session's end), SIGHUP, SIGINT and the session manager's request
    // to save close the window as its close box does: the position is saved.
    void requestsToEndCloseAndSave_data()
    {
        QTest::addColumn<int>("request"); // a signal; 0: the session manager
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("session manager") << 0;
    }

    void requestsToEndCloseAndSave()
    {
        QFETCH(int, request);
        start({"Pozice=1"});
        window->move(61, 72);
        QuitRequests requests;
        connect(&requests, &QuitRequests::Requested, window.get(), &TfCifernik1::Quit);
        QSignalSpy closed(window.get(), &TfCifernik1::Closed);
        if (request) {
            ::raise(request);
        } else {
            auto *manager = qApp->findChild<QSessionManager *>();
            QVERIFY(manager);
            emit qApp->commitDataRequest(*manager);
            QCOMPARE(closed.count(), 1); // at once: the session may end right after
        }
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(folder->value("Left"), "61");
        QCOMPARE(folder->value("Top"), "72");
    }

    // A quit from outside may have nobody to answer a box: a refused save goes
    // to the standard error output and the program ends. A signal that comes
    // while the user's own close waits on its error box ends the program too.
    void quitFromOutsideShowsNoBox_data()
    {
        QTest::addColumn<bool>("userClosesFirst");
        QTest::newRow("signal") << false;
        QTest::newRow("signal during the close box's error") << true;
    }

    void quitFromOutsideShowsNoBox()
    {
        QFETCH(bool, userClosesFirst);
        start();
        QVERIFY(QDir(folder->path()).mkdir("tikotron.ini")); // the save is refused
        QuitRequests requests;
        connect(&requests, &QuitRequests::Requested, window.get(), &TfCifernik1::Quit);
        QSignalSpy closed(window.get(), &TfCifernik1::Closed);
        int boxes = 0;
        ModalAnswerer answerer([&boxes](QWidget *) {
            if (++boxes == 1)
                ::raise(SIGTERM); // the box is left open: only the signal may end it
        });
        if (userClosesFirst)
            QTimer::singleShot(0, window.get(), [this] { window->close(); });
        else
            ::raise(SIGTERM);
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(boxes, userClosesFirst ? 1 : 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A settings file beside the program that refuses writes (another user's, or
    // read-only): the user's own copy in the configuration folder takes its
    // place, a new file of the user's whatever the mode of the one it copies.
    void unwritableSettingsBesideTheProgramMoveToTheUser_data()
    {
        QTest::addColumn<uint>("mode");
        QTest::newRow("read-only for all") << 0444u;
        QTest::newRow("only its owner may read it") << 0400u;
    }

    void unwritableSettingsBesideTheProgramMoveToTheUser()
    {
        QFETCH(uint, mode);
        const mode_t umask = ::umask(0);
        ::umask(umask);
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString appName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Tikotron");
        folder = std::make_unique<TestProgramFolder>();
        folder->writeSettings({"AlarmHod=6", "Left=10"});
        const QString beside = SettingsPath;
        QCOMPARE(::chmod(QFile::encodeName(beside).constData(), mode), 0);
        const QString program = QDir(folder->path()).filePath("tikotron");
        const QString own = config.path() + "/tikotron/tikotron.ini";

        InitProgramFiles(program);
        QCOMPARE(SettingsPath, own);
        QCOMPARE(SettingsNotice, "Do souboru s nastavením " + beside + " nelze zapisovat. Nastavení se odteď "
                                 "ukládá do souboru " + own + ", který začíná jako jeho kopie.");
        QCOMPARE(folder->value("AlarmHod"), "6");
        struct stat copy = {};
        QCOMPARE(::stat(QFile::encodeName(own).constData(), &copy), 0);
        QCOMPARE(copy.st_mode & 07777, 0666 & ~umask);
        SettingsFile->WriteInteger("NASTAVENI", "Left", 20);
        QCOMPARE(folder->value("Left"), "20");
        QCOMPARE(IniFile(beside).ReadString("NASTAVENI", "Left", ""), "10");

        InitProgramFiles(program); // the next start: the user's file, and nothing more to say
        QCOMPARE(SettingsPath, own);
        QCOMPARE(SettingsNotice, QString());
        QCOMPARE(folder->value("Left"), "20");
        QCoreApplication::setApplicationName(appName);
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A settings file beside the program that cannot be read (here a FIFO, whose
    // opening would wait for a writer, so that the start hung copying it to the
    // user's folder): the start goes on, says which file it is, and copies nothing;
    // every start says so while the file stays unreadable.
    void unreadableSettingsAreNamed()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString appName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Tikotron");
        QTemporaryDir programFolder;
        const QString beside = programFolder.filePath("tikotron.ini");
        QCOMPARE(::mkfifo(QFile::encodeName(beside).constData(), 0600), 0);

        InitProgramFiles(programFolder.filePath("tikotron"));
        QCOMPARE(SettingsError, "Soubor s nastavením " + beside + " nelze přečíst. Hodiny běží s výchozím "
                                "nastavením a do souboru nic nezapíší.");
        QVERIFY(!QFileInfo::exists(SettingsPath));

        // The clock has saved its own file since: the next starts run on it, and
        // still name the file they cannot read.
        SettingsFile->WriteInteger("NASTAVENI", "Left", 20);
        const QString own = SettingsPath;
        for (int start = 0; start < 2; ++start) {
            InitProgramFiles(programFolder.filePath("tikotron"));
            QCOMPARE(SettingsPath, own);
            QCOMPARE(SettingsError, "Soubor s nastavením " + beside + " nelze přečíst. Hodiny běží s nastavením "
                                    "ze souboru " + own + " a do souboru " + beside + " nic nezapíší.");
            QCOMPARE(SettingsFile->ReadInteger("NASTAVENI", "Left", 0), 20);
        }
        QCOMPARE(SettingsNotice, QString());

        // Readable again, but still not to be written: the clock keeps its own file and has nothing to say.
        QVERIFY(QFile::remove(beside));
        QFile readOnly(beside);
        QVERIFY(readOnly.open(QIODevice::WriteOnly));
        readOnly.write("[NASTAVENI]\r\nLeft=10\r\n");
        readOnly.close();
        QVERIFY(readOnly.setPermissions(QFile::ReadOwner));
        InitProgramFiles(programFolder.filePath("tikotron"));
        QCOMPARE(SettingsPath, own);
        QCOMPARE(SettingsError, QString());
        QCOMPARE(SettingsFile->ReadInteger("NASTAVENI", "Left", 0), 20);
        QCoreApplication::setApplicationName(appName);
        qunsetenv("XDG_CONFIG_HOME");
    }

    void badValueIsShownAsPlainText()
    {
        folder = std::make_unique<TestProgramFolder>();
        folder->writeSettings({"BarvaMin=<b>abc</b>"});
        window = std::make_unique<TfCifernik1>();
        window->FormCreate();
        QCOMPARE(OpenBoxTexts(), QStringList{"BarvaMin=<b>abc</b> v souboru nastavení " + SettingsPath
                                             + " není platná barva („<b>abc</b>“ není platné celé číslo): platí výchozí barva."});
        QCOMPARE(ErrorBoxes().constFirst()->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
