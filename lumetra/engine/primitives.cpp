/*
 * Resets primitives to their defaults, removes duplicate attribute records in a store, and adds
 * selections without duplicates. Share compares only with the last record kept, so consecutive
 * primitives of one entity reuse one record. The store is a deque, so appending at the end leaves
 * the addresses of earlier records valid for the primitives that point at them.
 */
#include "lumetra/engine/primitives.h"

#include <bit>
#include <cstdint>

namespace lumetra {

void TqzvglPrimativeAttrib::Clear()
{
    F_LightColor = {0, 0, 0};
    F_LightingIndex = -1;
    F_Attrib.Clear();
    F_Owner = nullptr;
}

bool TqzvglPrimativeAttrib::SameAs(const TqzvglPrimativeAttrib &other) const
{
    // The colours bit for bit, as the attribute's values.
    const auto bits = [](const std::array<double, 3> &c) {
        // Comparing bits makes equal NaNs match and 0.0 differ from -0.0, so only values stored
        // exactly alike count as the same.
        return std::array{std::bit_cast<std::uint64_t>(c[0]), std::bit_cast<std::uint64_t>(c[1]),
                          std::bit_cast<std::uint64_t>(c[2])};
    };
    return bits(F_LightColor) == bits(other.F_LightColor) && F_LightingIndex == other.F_LightingIndex &&
           F_Attrib.SameValues(other.F_Attrib) && F_Owner == other.F_Owner;
}

const TqzvglPrimativeAttrib &ClearedPrimitiveAttrib()
{
    // A function-local static is built once, on the first call, and gives every primitive a
    // non-null default record to point at.
    static const TqzvglPrimativeAttrib cleared;
    return cleared;
}

const TqzvglPrimativeAttrib *TqzvglPrimativeAttribStore::Share(const TqzvglPrimativeAttrib &record)
{
    // Only the last record is checked. For example, the values A, A, B, A keep three records: A, B
    // and A again.
    if (F_Records.empty() || !F_Records.back().SameAs(record)) {
        F_Records.emplace_back();
        TqzvglPrimativeAttrib &kept = F_Records.back();
        kept.SetLightColorRed(record.LightColor()[0]);
        kept.SetLightColorGreen(record.LightColor()[1]);
        kept.SetLightColorBlue(record.LightColor()[2]);
        kept.SetLightingIndex(record.LightingIndex());
        kept.Attrib().AssignFrom(record.Attrib());
        kept.SetOwner(record.Owner());
    }
    return &F_Records.back();
}

// Every pointer that Share handed out dangles after this.
void TqzvglPrimativeAttribStore::Clear()
{
    F_Records.clear();
}

void TqzvglLinePrimative::Clear()
{
    F_Start.Clear();
    F_End.Clear();
    // Points back at the shared cleared record rather than null, so Attrib can always dereference
    // it.
    F_Attrib = &ClearedPrimitiveAttrib();
}

void TqzvglTrianglePrimative::Clear()
{
    for (auto &v : F_Corners)
        v.Clear();
    for (auto &v : F_Normals)
        v.Clear();
    F_HasNormals = false;
    F_Attrib = &ClearedPrimitiveAttrib();
}

void TqzvglTextPrimative::Clear()
{
    F_FontName.clear();
    F_Text.clear();
    F_Scale = F_Width = F_Rotation = 0;
    F_InsertionPoint.Clear();
    for (auto &v : F_Box)
        v.Clear();
    // A text primitive holds its record by value, so the record is reset in place.
    F_Attrib.Clear();
}

void TqzvglPointPrimative::Clear()
{
    F_Vertex.Clear();
    F_Attrib = &ClearedPrimitiveAttrib();
}

int TqzvglSelectionList::AddUnique(int handle)
{
    // Negative handles are refused. The duplicate check scans the whole list, so each call costs
    // time in proportion to the list's length.
    if (handle < 0)
        return -1;
    for (const TqzvglSelection &s : *this)
        if (s.EntityHandle() == handle)
            return -1;
    const int index = Add();
    Objects(index)->SetEntityHandle(handle);
    return index;
}

} // namespace lumetra
