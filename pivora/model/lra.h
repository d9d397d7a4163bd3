// One row of bender data (feed length, rotation, bend angle, centreline radius) and the owning
// list of rows. Row i holds the straight before bend i and bend i itself; the last row is the
// final straight, so Bends = ObjectCount - 1.
#pragma once

#include "platform/ownedlist.h"

#include <cmath>

namespace pivora {

// Capacity of a part: the most rows (and so bends) any path may give the list.
inline constexpr int kMaxLRARows = 101;
inline constexpr int kMaxBends = kMaxLRARows - 1;

// The largest magnitude of a value a part holds (a bend value, a value of its display forms, a
// calculated point). Any value up to it, written with the 18 significant digits of a number text,
// reads back as a number; arithmetic beyond it soon overflows the number type.
inline constexpr long double kLargestValue = 1e4932L;
// False for infinities and NaN as well.
inline bool IsHeldValue(long double value) { return std::fabs(value) <= kLargestValue; }

class TLRA {
public:
    long double L() const { return F_L; }
    void SetL(long double v) { F_L = v; }
    long double R() const { return F_R; }
    void SetR(long double v) { F_R = v; }
    long double A() const { return F_A; }
    void SetA(long double v) { F_A = v; }
    long double CLR() const { return F_CLR; }
    void SetCLR(long double v) { F_CLR = v; }

    void Clear() { F_L = F_R = F_A = F_CLR = 0; }
    void AssignFrom(const TLRA &outside)
    {
        F_L = outside.F_L;
        F_R = outside.F_R;
        F_A = outside.F_A;
        F_CLR = outside.F_CLR;
    }

private:
    long double F_L = 0;
    long double F_R = 0;
    long double F_A = 0;
    long double F_CLR = 0;
};

class TLRAList : public platform::TOwnedList<TLRA> {
public:
    // ObjectCount - 1 (so -1 for an empty list).
    int Bends() const { return ObjectCount() - 1; }
    void SetBends(int value) { SetObjectCount(value + 1); }
    // Whether every value of every row is one a part holds (IsHeldValue).
    bool AllHeld() const
    {
        for (int i = 0; i < ObjectCount(); ++i) {
            const TLRA &r = *Objects(i);
            if (!IsHeldValue(r.L()) || !IsHeldValue(r.R()) || !IsHeldValue(r.A()) || !IsHeldValue(r.CLR()))
                return false;
        }
        return true;
    }
};

} // namespace pivora
