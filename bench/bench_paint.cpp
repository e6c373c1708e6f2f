/*
 * Times whole frames painted into an in-memory image, once for each dial style from 0 to 3. The
 * time is fixed at 10:08:30, so every iteration draws the same hands.
 */
#include "face/ClockPainter.h"
#include "tests/support/Dial344.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// One frame as the clock draws it on each tick: clear, then dial and hands.
static void BM_PaintFrame(benchmark::State &bench)
{
    TClockState s = Dial344();
    s.Cifernik = int16_t(bench.range(0));
    s.Font = QStringLiteral("Liberation Sans");
    s.BarvaCif = TColor(0x8000000F);
    s.BarvaHod = 0x00FFFF;
    s.BarvaMin = 0x00FFFF;
    s.BarvaSec = 0x0000FF;
    s.TloustkaHod = 4;
    s.TloustkaMin = 2;
    s.TloustkaSec = 1;

    QImage surface(340, 345, QImage::Format_RGB32);
    Canvas canvas(&surface);
    const QTime time(10, 8, 30);
    for (auto _ : bench) {
        canvas.Fill(0);
        Paint_Clock(canvas, 0, s, time);
        // Makes the compiler treat the pixels as read, so the drawing can't be optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintFrame)->ArgName("Cifernik")->DenseRange(0, 3);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
