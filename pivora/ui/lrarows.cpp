/*
 * Row helpers for the bend list and readers for the numbers typed into the LRA grid.
 * ReverseLRAData first copies every row, then writes the mirrored values back from that copy. The
 * readers turn the locale's separator into "." before parsing.
 */
#include "pivora/ui/lrarows.h"

#include "pivora/model/numtext.h"

#include "platform/numbers.h"

#include <vector>

namespace pivora {

void InsertLRAItem(int index, TLRAList &list) { list.Insert(index); }

void DeleteLRAItem(int index, TLRAList &list) { list.Delete(index); }

void ReverseLRAData(TLRAList &list)
{
    const int n = list.ObjectCount();
    // An empty list is left untouched.
    if (n < 1)
        return;
    // A full copy is taken first, because writing in place would overwrite values still needed for
    // the mirrored rows.
    std::vector<TLRA> old(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        old[static_cast<size_t>(i)].AssignFrom(*list.Objects(i));
    // Every row's L is mirrored: row i takes old row n−1−i.
    for (int i = 0; i < n; ++i)
        list.Objects(i)->SetL(old[static_cast<size_t>(n - 1 - i)].L());
    // Only the inner rows get a mirrored R. For n = 4, rows 1 and 2 take old rows 2 and 1, and
    // rows 0 and 3 keep their own R.
    for (int j = 1; j <= n - 2; ++j)
        list.Objects(j)->SetR(old[static_cast<size_t>(n - 1 - j)].R());
    // A and CLR are mirrored and shifted by one. For n = 4, row 2 takes old row 0, row 1 keeps old
    // row 1, row 0 takes old row 2, and row 3 is not written.
    for (int b = 0; b <= n - 2; ++b) {
        TLRA *target = list.Objects(n - 2 - b);
        target->SetA(old[static_cast<size_t>(b)].A());
        target->SetCLR(old[static_cast<size_t>(b)].CLR());
    }
}

QString GridNumberText(QStringView text)
{
    return platform::WithDotSeparator(text);
}

bool TryReadGridNumber(QStringView text, long double &value)
{
    return TryTextToFloatOrFraction(GridNumberText(text), value);
}

long double ReadGridDegMinSec(QStringView text, bool &error) { return ParseDegMinSec(GridNumberText(text), error); }

long double ReadGridAngle(QStringView text, bool &error) { return AngleTextToDegrees(GridNumberText(text), error); }

} // namespace pivora
