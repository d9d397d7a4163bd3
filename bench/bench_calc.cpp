// The whole calculation for a part that reaches 100 bends only by splitting: 67 rows with 34
// bends of 180 degrees, each halved, so 100 bends and 102 points are calculated and formatted.
#include "pivora/calc/xyzcalc.h"

#include <benchmark/benchmark.h>

namespace {

void MakePart(pivora::TLRAList &list)
{
    // 67 rows = 66 bends; 34 of them at 180 degrees are halved: 100 bends, 102 points.
    list.SetObjectCount(67);
    for (int i = 0; i < list.ObjectCount(); ++i) {
        pivora::TLRA *row = list.Objects(i);
        row->SetL(50 + i);
        row->SetR((i * 37) % 360 - 180);
        row->SetA(i < 34 ? 180 : 45 + i % 90);
        row->SetCLR(25);
    }
}

void BM_CalculateXYZFromLRA(benchmark::State &state)
{
    pivora::TLRAList part;
    MakePart(part);
    platform::TMemoryGrid grid(5, 2);
    pivora::TLinesMemo memo;
    pivora::TCalcSeams seams;
    seams.OutsideDiameter = [] { return 25.0L; };
    seams.LengthFormat = [] { return QStringLiteral("0.00"); };
    seams.Memo = &memo;
    for (auto _ : state) {
        const bool ok = pivora::CalculateXYZFromLRA(part, grid, false, 178, seams);
        benchmark::DoNotOptimize(ok);
    }
    if (grid.RowCount() != 103)
        state.SkipWithError("expected 100 bends after splitting");
}
BENCHMARK(BM_CalculateXYZFromLRA)->Unit(benchmark::kMicrosecond);

} // namespace
