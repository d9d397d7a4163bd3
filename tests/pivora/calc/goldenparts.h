// A table of varied parts and the text the calculation driver writes for each at 8 decimals:
// lengths incremental and absolute (draw and compression bending), rotations incremental and
// absolute, counter-clockwise and clockwise, bends that are split, tiny, straight-on and large.
#pragma once

#include "pivora/calc/displayforms.h"
#include "pivora/calc/xyzcalc.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace goldenparts {

// One grid row as typed: straight, rotation, bend angle and radius, in the order the TLRA setters
// take them.
struct TGoldenRow {
    long double L, R, A, CLR;
};

// Cut is the cut length that the absolute length forms convert against, 0 for incremental parts;
// SplitAngle goes to the calculation unchanged.
struct TGoldenPart {
    const char *Name;
    pivora::TCalcSetupData Setup;
    long double Cut = 0;
    long double SplitAngle = 178;
    std::vector<TGoldenRow> Rows; // display form, as typed into the grid
};

// Sets only forms 1, 3, 4 and 5; the other fields keep TCalcSetupData's defaults.
inline pivora::TCalcSetupData Setup(pivora::TCalcType1 lengths, pivora::TCalcType3 bending,
                                    pivora::TCalcType4 rotations, pivora::TCalcType5 sense)
{
    pivora::TCalcSetupData s;
    s.SetCalcSetup1(lengths);
    s.SetCalcSetup3(bending);
    s.SetCalcSetup4(rotations);
    s.SetCalcSetup5(sense);
    return s;
}

// Rows drawn from a fixed linear congruential sequence, so the part is the same on every run.
inline std::vector<TGoldenRow> PseudoRandomRows(int count, std::uint32_t seed, long double maxAngle)
{
    // Advances the 32-bit seed with unsigned wrap-around, keeps its upper 24 bits and divides by
    // 2^24, giving a value in [0, 1).
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<long double>(seed >> 8) / static_cast<long double>(1u << 24);
    };
    std::vector<TGoldenRow> rows;
    for (int i = 0; i < count; ++i) {
        // Straights fall in [5, 405), rotations in [-720, 720), bends in [0, maxAngle) and radii
        // in [0, 100). A maxAngle of 179.5 lets some bends reach the split angle of 178.
        const long double l = 5 + 400 * next();
        const long double r = -720 + 1440 * next();
        const long double a = maxAngle * next();
        const long double clr = 100 * next();
        rows.push_back({l, r, a, clr});
    }
    return rows;
}

// golden_test requires the number of parts to equal the number of recorded outputs and looks each
// one up by Name. Names must therefore be unique, and a new part needs its output recorded in the
// golden table as well.
inline std::vector<TGoldenPart> Parts()
{
    using namespace pivora;
    const auto incCCW = Setup(TCalcType1::ctIncremental, TCalcType3::ctDrawBend, TCalcType4::ctIncrementalRotation,
                              TCalcType5::ctRotationCCW);
    const auto incCW = Setup(TCalcType1::ctIncremental, TCalcType3::ctDrawBend, TCalcType4::ctIncrementalRotation,
                             TCalcType5::ctRotationCW);
    const auto absDraw = Setup(TCalcType1::ctAbsolute, TCalcType3::ctDrawBend, TCalcType4::ctAbsoluteRotation,
                               TCalcType5::ctRotationCCW);
    const auto absCompressionCW = Setup(TCalcType1::ctAbsolute, TCalcType3::ctCompressionBend,
                                        TCalcType4::ctIncrementalRotation, TCalcType5::ctRotationCW);
    // Shared by the ccw and cw parts, so that their outputs differ only in the sense of rotation.
    const std::vector<TGoldenRow> threeBends = {{100, 0, 90, 50}, {200, 45, 90, 50}, {150, -30, 60, 40}, {120, 0, 0, 0}};
    return {
        {"one straight", incCCW, 0, 178, {{250.5L, 0, 0, 0}}},
        {"one bend", incCCW, 0, 178, {{100, 0, 90, 10}, {100, 0, 0, 0}}},
        {"three bends ccw", incCCW, 0, 178, threeBends},
        {"three bends cw", incCW, 0, 178, threeBends},
        {"square corners", incCCW, 0, 178, {{100, 0, 90, 0}, {100, 90, 90, 0}, {100, -90, 90, 0}, {100, 180, 90, 0}, {100, 0, 0, 0}}},
        {"absolute draw bending", absDraw, 1500, 178,
         {{1300, 0, 90, 50}, {1000.25L, 30, 45, 60}, {700, 70, 120, 35}, {400, 10, 30, 80}, {150, 0, 0, 0}}},
        {"absolute compression bending cw", absCompressionCW, 2000, 178,
         {{1800, 15, 90, 50}, {1500, -40, 100, 45}, {1100, 200, 75, 30}, {200, 0, 0, 0}}},
        {"split at 180 and 359", incCCW, 0, 178, {{100, 0, 180, 20}, {50, 90, 359, 15}, {80, -45, 90, 25}, {60, 0, 0, 0}}},
        {"split angle 90", incCW, 0, 90, {{100, 0, 135, 20}, {50, 60, 90, 15}, {80, -45, 89.999L, 25}, {60, 0, 0, 0}}},
        {"tiny bends", incCCW, 0, 178,
         {{100, 0, 1e-6L, 30}, {100, 30, 0.001L, 30}, {100, 60, 0.01L, 30}, {100, 90, 45, 30}, {100, 0, 0, 0}}},
        {"straight-on bends", incCCW, 0, 178,
         {{100, 0, 90, 10}, {100, 90, 0, 10}, {100, 45, 0, 10}, {100, 30, 60, 10}, {100, 0, 0, 0}}},
        {"large bends and lengths", incCW, 0, 179,
         {{1e6L, 0, 170, 1e4L}, {2.5e5L, 120, 178.9L, 500}, {1e5L, -170, 179, 250}, {3e5L, 0, 0, 0}}},
        {"inch part", incCCW, 0, 178, {{0.5L, 0, 90, 0.125L}, {1.375L, 270, 45, 0.75L}, {2.0625L, 0, 0, 0}}},
        {"forty bends", incCCW, 0, 178, PseudoRandomRows(41, 12345u, 170)},
        // Its random absolute lengths run backwards in places: the negative straights stop the
        // calculation's success, the points are still written.
        {"thirty bends absolute", absDraw, 20000, 178, PseudoRandomRows(31, 777u, 179.5L)},
    };
}

// The driver's output for a part: one line per point, "X Y Z Radius", 8 decimals.
inline QString DriverOutput(const TGoldenPart &part)
{
    // Rows are typed in display form and converted with the part's setup and cut, so the golden
    // output covers DisplayToInternalLRA as well as the point calculation.
    pivora::TLRAList display;
    for (const TGoldenRow &r : part.Rows) {
        pivora::TLRA *row = display.Objects(display.Add());
        row->SetL(r.L);
        row->SetR(r.R);
        row->SetA(r.A);
        row->SetCLR(r.CLR);
    }
    pivora::TLRAList internal;
    internal.SetObjectCount(display.ObjectCount());
    pivora::DisplayToInternalLRA(display, internal, part.Setup, part.Cut);

    // The grid starts at two rows and the calculation resizes it. The outside diameter is fixed at
    // 25, and lengths print with 8 decimals.
    platform::TMemoryGrid grid(5, 2);
    pivora::TCalcSeams seams;
    seams.OutsideDiameter = [] { return 25.0L; };
    seams.LengthFormat = [] { return QStringLiteral("0.00000000"); };
    // A clockwise sense is passed as the negate flag, which mirrors Z, as xyzcalc_test checks.
    const bool negate = part.Setup.CalcSetup5() == pivora::TCalcType5::ctRotationCW;
    const bool ok = pivora::CalculateXYZFromLRA(internal, grid, negate, part.SplitAngle, seams);
    QStringList lines;
    // A failed calculation still prints its points, after a marker line, so both the failure and
    // the points stay recorded.
    if (!ok)
        lines << QStringLiteral("calculation stopped");
    // Row 0 is skipped as the title row. Trimming removes the trailing space left by the empty
    // radius cells of the first and last points.
    for (int r = 1; r < grid.RowCount(); ++r)
        lines << QStringList{grid.Cells(1, r), grid.Cells(2, r), grid.Cells(3, r), grid.Cells(4, r)}.join(u' ').trimmed();
    return lines.join(u'\n');
}

} // namespace goldenparts
