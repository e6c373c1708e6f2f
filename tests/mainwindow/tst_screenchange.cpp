#include "face/ClockPainter.h"
#include "face/DeviceFace.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/TfCifernik1.h"
#include "../support/ProgramFolder.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

// Runs on the offscreen platform with two screens, the second scaled by 2
// (two_screens.json).
class TestScreenChange : public QObject
{
    Q_OBJECT

private slots:
    // Moved to a screen of another scale, the window draws its whole face for
    // that screen at once, not at some later tick (the clock here does not tick).
    void movedToAScaledScreenDrawsTheFaceForIt()
    {
        TestProgramFolder folder;
        folder.writeSettings({"Interval=0", "BarvaPoz=0", "BarvaCif=16777215"});
        TfCifernik1 window;
        window.Nakresli_Hodiny();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScreen *doubled = nullptr;
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String("doubled"))
                doubled = screen;
        QVERIFY(doubled && window.screen() != doubled);
        const QSize logical = window.size();
        QCOMPARE(window.Surface().size(), logical);

        window.windowHandle()->setScreen(doubled);
        QCOMPARE(window.size(), logical);
        QTRY_COMPARE(window.Surface().size(), logical * 2);
        QVERIFY(window.Surface() == wholeFrameAtTwice(window));
    }

private:
    // The face of the last frame, drawn whole at twice the size.
    static QImage wholeFrameAtTwice(const TfCifernik1 &window)
    {
        QImage image(window.Surface().size(), QImage::Format_RGB32);
        Canvas canvas(&image);
        canvas.setPalette(window.palette());
        canvas.Fill(window.Color());
        TClockState state = DeviceFace(ClockState, window.OuterWidth(), 2.0);
        Paint_Clock(canvas, window.Color(), state, QTime(state.TimeHour, state.TimeMin, state.TimeSec));
        return image;
    }
};

QTEST_MAIN(TestScreenChange)
#include "tst_screenchange.moc"
