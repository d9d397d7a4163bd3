/*
 * Implements the line type table: segment lists, line types that own one segment list each, and
 * the table that hands out running ids and finds entries by name or id. Every Add wires the new
 * object's OnGetScale to its container's GetScale. A segment's ScaledLength therefore asks its
 * list, the list asks its line type, and the line type asks the table, each at call time.
 * BuildDefaultLinetypes adds the built-in patterns and then calls UpdateNextId to recompute the
 * running id from the ids now present.
 */
#include "lumetra/engine/linetypes.h"

#include "lumetra/engine/layers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace lumetra {

int TqzvglLineTypeSegmentList::Add()
{
    const int index = Base::Add();
    // The lambda captures the list itself, so the segment follows whatever OnGetScale the list has
    // when the scale is asked for, not the one it had at this moment.
    Objects(index)->OnGetScale = [this] { return GetScale(); };
    return index;
}

void TqzvglLineTypeSegmentList::SetObjectCount(int value)
{
    // A negative count clamps to 0. Growing goes through Add so new segments get the scale wiring.
    // Shrinking deletes from the end, so the leading segments keep their lengths.
    value = std::max(value, 0);
    while (ObjectCount() < value)
        Add();
    while (ObjectCount() > value)
        Delete(ObjectCount() - 1);
}

TqzvglLineType::TqzvglLineType() : F_Segments(std::make_unique<TqzvglLineTypeSegmentList>())
{
    // The list asks this line type, which in turn answers through whatever OnGetScale its table
    // sets later.
    F_Segments->OnGetScale = [this] { return GetScale(); };
    Clear();
}

void TqzvglLineType::SetName(const QString &v)
{
    if (F_Name != v)
        F_Name = v;
}

void TqzvglLineType::SetDescription(const QString &v)
{
    if (F_Description != v)
        F_Description = v;
}

double TqzvglLineType::TotalLength() const
{
    double total = 0;
    // fabs counts gaps (negative lengths) as positive. For example, center {1.25, -0.25, 0.25,
    // -0.25} at scale 1 totals 2.0.
    for (int i = 0; i < F_Segments->ObjectCount(); ++i)
        total += std::fabs(F_Segments->Objects(i)->ScaledLength());
    return total;
}

void TqzvglLineType::Clear()
{
    F_Name.clear();
    F_Description.clear();
    F_Segments->Clear();
    F_Id = 0;
}

void TqzvglLineType::AssignFrom(const TqzvglLineType &source)
{
    F_Name = source.F_Name;
    F_Description = source.F_Description;
    // Resizing instead of rebuilding keeps this object's segments and their scale wiring; only
    // lengths are copied, index by index.
    F_Segments->SetObjectCount(source.F_Segments->ObjectCount());
    for (int i = 0; i < F_Segments->ObjectCount(); ++i)
        F_Segments->Objects(i)->AssignFrom(*source.F_Segments->Objects(i));
    F_Id = source.F_Id;
}

void TqzvglLineTypeList::Clear()
{
    Base::Clear();
    F_NextId = 0;
}

int TqzvglLineTypeList::Add()
{
    const int index = Base::Add();
    // The counter is bumped before it is used, so after Clear the first line type gets id 1.
    ++F_NextId;
    TqzvglLineType *lineType = Objects(index);
    lineType->SetId(F_NextId);
    lineType->OnGetScale = [this] { return GetScale(); };
    return index;
}

int TqzvglLineTypeList::FindIndexByName(const QString &name) const
{
    // Both sides go through TableNameKey, so matching follows that key rather than the raw text;
    // the first match wins.
    const QString key = TableNameKey(name);
    for (int i = 0; i < ObjectCount(); ++i)
        if (TableNameKey(Objects(i)->GetName()) == key)
            return i;
    return -1;
}

int TqzvglLineTypeList::FindIndexById(int id) const
{
    for (int i = 0; i < ObjectCount(); ++i)
        if (Objects(i)->Id() == id)
            return i;
    return -1;
}

int TqzvglLineTypeList::AddLineType(const QString &name)
{
    // A duplicate name is refused with -1 and nothing is added.
    if (FindIndexByName(name) >= 0)
        return -1;
    const int index = Add();
    Objects(index)->SetName(name);
    return index;
}

void TqzvglLineTypeList::UpdateNextId()
{
    if (ObjectCount() == 0)
        return;
    // Starting at 0 means negative ids, such as the defaults' -1 to -5, leave F_NextId at 0. An
    // empty list keeps its current value.
    int largest = 0;
    for (int i = 0; i < ObjectCount(); ++i)
        largest = std::max(largest, Objects(i)->Id());
    F_NextId = largest;
}

void TqzvglLineTypeList::BuildDefaultLinetypes()
{
    struct TDefault {
        const char *Name;
        int Id;
        std::initializer_list<double> Segments;
        const char *Description;
    };
    const TDefault defaults[] = {
        {"continuous", -1, {}, "______________________________________________"},
        {"center", -2, {1.25, -0.25, 0.25, -0.25}, "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____"},
        {"dot", -3, {0, -0.25}, ".............................................."},
        {"phantom", -4, {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}, "_____ _ _ _____ _ _ _____ _ _ _____ _ _ _____"},
        {"hidden", -5, {0.25, -0.25}, "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"},
    };
    for (const TDefault &row : defaults) {
        const int index = AddLineType(QString::fromLatin1(row.Name));
        // A name that is already present skips its row and leaves the existing line type as it
        // was.
        if (index < 0)
            continue;
        TqzvglLineType *lineType = Objects(index);
        lineType->SetDescription(QString::fromLatin1(row.Description));
        TqzvglLineTypeSegmentList &segments = lineType->Segments();
        segments.SetObjectCount(static_cast<int>(row.Segments.size()));
        int i = 0;
        for (double length : row.Segments)
            segments.Objects(i++)->SetLength(length);
        // This overrides the running id Add gave. For example, on an empty table the five Adds
        // push F_NextId to 5, and UpdateNextId then sets it back to 0 because every id is
        // negative.
        lineType->SetId(row.Id);
    }
    UpdateNextId();
}

QString LineTypeNameById(const TqzvglLineTypeList &lineTypes, int id)
{
    const int index = lineTypes.FindIndexById(id);
    // Any id not found in the list yields the BYLAYER name.
    return index >= 0 ? lineTypes.Objects(index)->GetName() : QStringLiteral("BYLAYER");
}

} // namespace lumetra
