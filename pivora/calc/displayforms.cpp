/*
 * Converts bend rows between their internal incremental form and the form the grid shows under the
 * setup, and derives the final straight from the cut length. Both conversions add up s, the
 * centreline length before each straight (earlier straights plus their arcs), because an absolute
 * length counts back from the cut length.
 */
#include "pivora/calc/displayforms.h"

#include "pivora/calc/geometry.h"
#include "pivora/model/numtext.h"

namespace pivora {

namespace {

long double Arc(const TLRA &row)
{
    return ArcLength(row.A(), row.CLR());
}

bool AbsoluteLengths(const TCalcSetupData &setup)
{
    return setup.CalcSetup1() == TCalcType1::ctAbsolute;
}

bool Compression(const TCalcSetupData &setup)
{
    return setup.CalcSetup3() == TCalcType3::ctCompressionBend;
}

bool AbsoluteRotations(const TCalcSetupData &setup)
{
    return setup.CalcSetup4() == TCalcType4::ctAbsoluteRotation;
}

} // namespace

void InternalToDisplayLRA(const TLRAList &internal, TLRAList &display, const TCalcSetupData &setup,
                          long double cutLength)
{
    const int n = internal.ObjectCount();
    display.SetObjectCount(n);

    // Only the bend rows, all but the last, carry A and CLR.
    for (int k = 0; k <= n - 2; ++k) {
        display.Objects(k)->SetA(internal.Objects(k)->A());
        display.Objects(k)->SetCLR(internal.Objects(k)->CLR());
    }

    long double s = 0; // centreline length from the start to the start of straight k
    for (int k = 0; k < n; ++k) {
        const TLRA &row = *internal.Objects(k);
        long double d = row.L();
        if (AbsoluteLengths(setup) && k < n - 1) {
            // An absolute length is what remains to the cut after this straight: cut 1000, s 300
            // and L 100 show 600, less the arc under compression bending. The last row stays
            // incremental.
            d = cutLength - s - row.L();
            if (Compression(setup))
                d -= Arc(row);
        }
        display.Objects(k)->SetL(d);
        // s grows by the internal length, whatever was displayed.
        s += row.L() + Arc(row);
    }

    long double sum = 0;
    for (int k = 0; k <= n - 2; ++k) {
        const long double r = internal.Objects(k)->R();
        if (AbsoluteRotations(setup)) {
            sum += r;
            display.Objects(k)->SetR(ReduceAngleBelow360(sum));
        } else {
            display.Objects(k)->SetR(r);
        }
    }
}

void DisplayToInternalLRA(const TLRAList &display, TLRAList &internal, const TCalcSetupData &setup,
                          long double cutLength)
{
    const int n = internal.ObjectCount();

    // A and CLR are copied first because Arc(row) below reads them from the internal row.
    for (int k = 0; k <= n - 2; ++k) {
        internal.Objects(k)->SetA(display.Objects(k)->A());
        internal.Objects(k)->SetCLR(display.Objects(k)->CLR());
    }

    long double s = 0;
    for (int k = 0; k < n; ++k) {
        TLRA &row = *internal.Objects(k);
        const long double d = display.Objects(k)->L();
        long double l = d;
        if (AbsoluteLengths(setup) && k < n - 1) {
            l = Compression(setup) ? cutLength - d - Arc(row) - s : cutLength - d - s;
        }
        row.SetL(l);
        // s grows by the length just recovered, so each row depends on those before it.
        s += l + Arc(row);
    }

    for (int k = 0; k <= n - 2; ++k) {
        const long double q = display.Objects(k)->R();
        if (AbsoluteRotations(setup)) {
            const long double previous = k == 0 ? 0 : display.Objects(k - 1)->R();
            // Undoes the running sum: each increment is the difference of consecutive display
            // values.
            internal.Objects(k)->SetR(ReduceAngleBelow360(k == 0 ? q : q - previous));
        } else {
            internal.Objects(k)->SetR(q);
        }
    }
}

void CalcLastLengthFromCutLength(TLRAList &data, long double cutLength)
{
    const int n = data.ObjectCount();
    if (n < 2)
        return;
    long double used = 0;
    for (int k = 0; k <= n - 2; ++k)
        used += data.Objects(k)->L() + Arc(*data.Objects(k));
    // The final straight takes what the earlier straights and arcs leave of the cut length, and is
    // negative if they exceed it.
    data.Objects(n - 1)->SetL(cutLength - used);
}

} // namespace pivora
