#include "face/ClockGeometry.h"
#include "tests/support/Dial344.h"

#include <benchmark/benchmark.h>

// One frame of dial geometry as the painter needs it: the dot size once, the 12
// marks with their dots and numerals as the style asks, and the three hands.
static void BM_GeometryFrame(benchmark::State &bench)
{
    TClockState s = Dial344();
    s.TimeHour = 10;
    s.TimeMin = 8;
    s.TimeSec = 30;
    s.Cifernik = int16_t(bench.range(0));

    for (auto _ : bench) {
        benchmark::DoNotOptimize(s);
        const int32_t b = MarkRadius(s.Radius, s.VelikostKol);
        for (int i = 0; i < 12; ++i) {
            const QPoint centre = MarkCentre(s, i);
            if (s.Cifernik != Numerals)
                benchmark::DoNotOptimize(DotRect(centre, b));
            benchmark::DoNotOptimize(centre);
            benchmark::DoNotOptimize(NumeralPlacement(s, i, b));
        }
        benchmark::DoNotOptimize(HandEnd(s, HourAngle(s.TimeHour, s.TimeMin), s.DelkaHod));
        benchmark::DoNotOptimize(HandEnd(s, MinuteAngle(s.TimeMin), s.DelkaMin));
        benchmark::DoNotOptimize(HandEnd(s, SecondAngle(s.TimeSec), s.DelkaSec));
    }
}
BENCHMARK(BM_GeometryFrame)->ArgName("Cifernik")->DenseRange(0, 3);
