/*
 * Each coordinate mean comes from one shared helper that sums the chosen coordinate over all rows
 * and divides by the row count.
 */
#include "lumetra/tube/rows.h"

namespace lumetra {

namespace {

template <typename TGet>
double Average(const TqzvglXYZDataRowList &list, TGet get)
{
    // An empty list gives 0 instead of dividing by a zero count.
    if (list.ObjectCount() == 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < list.ObjectCount(); ++i)
        sum += get(*list.Objects(i));
    return sum / list.ObjectCount();
}

} // namespace

double TqzvglXYZDataRowList::AverageX() const
{
    return Average(*this, [](const TqzvglXYZDataRow &r) { return r.X(); });
}

double TqzvglXYZDataRowList::AverageY() const
{
    return Average(*this, [](const TqzvglXYZDataRow &r) { return r.Y(); });
}

double TqzvglXYZDataRowList::AverageZ() const
{
    return Average(*this, [](const TqzvglXYZDataRow &r) { return r.Z(); });
}

} // namespace lumetra
