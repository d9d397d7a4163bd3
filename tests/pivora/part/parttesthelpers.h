// Shared pieces of the part editor's tests: a part with a recording message service, typing into
// LRA cells as a finished cell edit does, and maintenance ticks.
#pragma once

#include "pivora/part/parteditor.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace testsupport {

// A part of three bends in display form (L, R, A, CLR): straights 100, 200, 150, 120.
inline const std::vector<std::array<QString, 4>> kThreeBendRows = {{"100", "", "90", "50"},
                                                                   {"200", "45", "90", "50"},
                                                                   {"150", "-30", "60", "40"},
                                                                   {"120", "", "", ""}};

// The rows of a bend list as (L, R, A, CLR).
inline std::vector<std::array<long double, 4>> Rows(const pivora::TLRAList &list)
{
    std::vector<std::array<long double, 4>> rows;
    for (int i = 0; i < list.ObjectCount(); ++i) {
        const pivora::TLRA *r = list.Objects(i);
        rows.push_back({r->L(), r->R(), r->A(), r->CLR()});
    }
    return rows;
}

// Types a part of rows given as (L, R, A, CLR) texts in display form: the bend count first, then
// each cell that takes a value through Type(col, row, text) (no rotation on the first and last
// rows, only a length on the last).
template <class TType>
void TypePart(pivora::TPartEditor &part, const std::vector<std::array<QString, 4>> &rows, TType type)
{
    part.SetBendCount(static_cast<int>(rows.size()) - 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int r = i + 1;
        const bool last = i + 1 == static_cast<int>(rows.size());
        const std::array<QString, 4> &row = rows[static_cast<size_t>(i)];
        type(1, r, row[0]);
        if (i > 0 && !last)
            type(2, r, row[1]);
        if (!last) {
            type(3, r, row[2]);
            type(4, r, row[3]);
        }
    }
}

class TPartFixture : public ::testing::Test {
protected:
    const platform::ICellGrid &LRA() const { return Part.LRACells(); }
    const platform::ICellGrid &XYZ() const { return Part.XYZCells(); }

    // What the user's finished edit does: the text lands in the cell and the validation runs.
    void Type(int col, int row, const QString &text) { Part.EditLRACell(col, row, text); }
    void Tick() { Part.MaintenanceTick(); }

    // Every Changed signal of the part, in order.
    std::vector<pivora::TPartChanges> Changes;
    void RecordChanges()
    {
        QObject::connect(&Part, &pivora::TPartEditor::Changed,
                         [this](pivora::TPartChanges what) { Changes.push_back(what); });
    }

    // A part of rows given as (L, R, A, CLR) texts in display form.
    void TypeRows(const std::vector<std::array<QString, 4>> &rows)
    {
        TypePart(Part, rows, [this](int col, int row, const QString &text) { Type(col, row, text); });
    }

    // Numbers show with "." unless a test picks another locale.
    TScopedDefaultLocale CLocaleScope{QLocale::c()};
    TRecordingMessages Messages;
    pivora::TPartEditor Part{Messages};
};

} // namespace testsupport
