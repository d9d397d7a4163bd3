/*
 * TqzvValue keeps its value only as text: the integer and float views read that text on every
 * call, and their setters write text back, so the format affects nothing but AsString.
 * TqzvValueList owns its items through unique_ptr in a vector. Each method that takes an index
 * quietly does nothing for an index outside the list, and Objects then gives nullptr.
 */
#include "pivora/model/valuelist.h"

#include "pivora/model/numtext.h"
#include "platform/numberreaders.h"
#include "platform/numbers.h"

namespace pivora {

void TqzvValue::Clear()
{
    F_InternalValue.clear();
    // The constructor calls Clear, so a new value starts with empty text and the format "0.000".
    F_ExtendedFormat = QStringLiteral("0.000");
}

int TqzvValue::AsInteger() const
{
    int v = 0;
    return platform::TryReadInt(F_InternalValue, v) ? v : 0;
}

void TqzvValue::SetAsInteger(int value)
{
    F_InternalValue = QString::number(value);
}

long double TqzvValue::AsExtended() const
{
    long double v = 0;
    TryTextToFloatOrFraction(F_InternalValue, v);
    return v;
}

void TqzvValue::SetAsExtended(long double value)
{
    F_InternalValue = platform::FloatToFileText(value);
}

QString TqzvValue::AsString() const
{
    // Goes through AsExtended, so a text that does not read is shown as 0 in the format.
    return platform::FormatFloat(F_ExtendedFormat, AsExtended(), platform::NumberLocale());
}

int TqzvValueList::Add()
{
    F_ObjectList.push_back(std::make_unique<TqzvValue>());
    // The new item is always last, so its index is the count minus one.
    return ObjectCount() - 1;
}

void TqzvValueList::Insert(int index)
{
    // An index equal to the count appends; any other index outside the list adds nothing.
    if (index >= 0 && index <= ObjectCount())
        F_ObjectList.insert(F_ObjectList.begin() + index, std::make_unique<TqzvValue>());
}

void TqzvValueList::Delete(int index)
{
    if (InRange(index))
        F_ObjectList.erase(F_ObjectList.begin() + index);
}

void TqzvValueList::Move(int currentIndex, int newIndex)
{
    if (!InRange(currentIndex) || !InRange(newIndex) || currentIndex == newIndex)
        return;
    // The new index counts in the list after the item is taken out: Move(0, 2) on [a, b, c] gives
    // [b, c, a]. Both indexes were checked against the old count, so the new index is never past
    // the shortened list's end.
    auto item = std::move(F_ObjectList[static_cast<size_t>(currentIndex)]);
    F_ObjectList.erase(F_ObjectList.begin() + currentIndex);
    F_ObjectList.insert(F_ObjectList.begin() + newIndex, std::move(item));
}

TqzvValue *TqzvValueList::Objects(int index)
{
    return InRange(index) ? F_ObjectList[static_cast<size_t>(index)].get() : nullptr;
}

const TqzvValue *TqzvValueList::Objects(int index) const
{
    return InRange(index) ? F_ObjectList[static_cast<size_t>(index)].get() : nullptr;
}

void TqzvValueList::SetObjects(int index, std::unique_ptr<TqzvValue> val)
{
    // A null pointer or a bad index is ignored; the item it replaces is destroyed.
    if (val && InRange(index))
        F_ObjectList[static_cast<size_t>(index)] = std::move(val);
}

void TqzvValueList::SetObjectCount(int value)
{
    // A negative count empties the list; added items are fresh values with the "0.000" format.
    if (value < 0)
        value = 0;
    while (ObjectCount() < value)
        Add();
    while (ObjectCount() > value)
        F_ObjectList.pop_back();
}

void TqzvValueList::AssignFrom(const TqzvValueList &outside)
{
    SetObjectCount(outside.ObjectCount());
    // After the resize both lists have the same count, so the other list's item is never null.
    // Only the texts are copied: each item keeps its own format, and added items keep "0.000".
    for (int i = 0; i < ObjectCount(); ++i)
        Objects(i)->AssignFrom(*outside.Objects(i));
}

} // namespace pivora
