/*
 * Keeps the on-screen keyboard's recent-value lists, each an owning vector of items with
 * bounds-checked Insert, Delete and Objects. A value goes on top in one of two ways.
 * PushRecentValue always inserts at index 0 and then trims from the end. AddRecentValue first
 * scans the whole list and leaves it untouched when an equal value is found, comparing by number
 * when the list is numeric and by text otherwise.
 */
#include "lumetra/ui/keyboardmru.h"

#include "lumetra/ui/typednumbers.h"

#include <QStringList>
#include <algorithm>

namespace lumetra {

void TqzvKeyboardMRUList::Insert(int index)
{
    // Out-of-range indexes are clamped, so with 4 items an index of -3 inserts at 0 and an index
    // of 10 appends at 4.
    const int at = std::clamp(index, 0, ObjectCount());
    F_ObjectList.insert(F_ObjectList.begin() + at, std::make_unique<TqzvKeyboardMRU>());
}

void TqzvKeyboardMRUList::Delete(int index)
{
    if (index >= 0 && index < ObjectCount())
        F_ObjectList.erase(F_ObjectList.begin() + index);
}

TqzvKeyboardMRU *TqzvKeyboardMRUList::Objects(int index) const
{
    return index >= 0 && index < ObjectCount() ? F_ObjectList[static_cast<size_t>(index)].get() : nullptr;
}

QStringList TqzvKeyboardMRUList::Texts() const
{
    QStringList texts;
    for (const auto &item : F_ObjectList)
        texts << item->Text();
    return texts;
}

void PushRecentValue(TqzvKeyboardMRUList &list, const QString &text, int maxRecent)
{
    list.Insert(0);
    list.Objects(0)->SetText(text);
    // A negative MaxRecent counts as 0 and empties the list; with MaxRecent 3 and 4 items after
    // the insert, the oldest (last) item is deleted.
    while (list.ObjectCount() > std::max(0, maxRecent))
        list.Delete(list.ObjectCount() - 1);
}

namespace {

bool SameRecentValue(const QString &a, const QString &b, bool numeric)
{
    if (numeric) {
        long double x = 0, y = 0;
        const bool readA = TryReadTypedNumber(a, x);
        const bool readB = TryReadTypedNumber(b, y);
        // When only one side reads as a number the two differ ("12" against "abc"); when both
        // read, equal numbers match even if their texts differ.
        if (readA || readB)
            return readA && readB && x == y;
        // Neither reads as a number (an empty edit, a lone "-"): compared as texts.
    }
    // "  Abc " matches "abc".
    return a.trimmed().toLower() == b.trimmed().toLower();
}

} // namespace

void AddRecentValue(TqzvKeyboardMRUList &list, const QString &text, bool numeric, int maxRecent)
{
    // Checked before the scan, which would otherwise run for a value that is never kept.
    if (maxRecent <= 0)
        return;
    for (int i = 0; i < list.ObjectCount(); ++i)
        if (SameRecentValue(list.Objects(i)->Text(), text, numeric))
            return;
    PushRecentValue(list, text, maxRecent);
}

} // namespace lumetra
