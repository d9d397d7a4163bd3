/*
 * Resets, copies and compares the per-entity drawing attributes, and resets material records to
 * black, opaque components.
 */
#include "lumetra/engine/entityattrib.h"

#include <bit>
#include <cstdint>

namespace lumetra {

double TqzvglEntityAttrib::DefaultHeight() const
{
    return OnGetDefaultHeight ? OnGetDefaultHeight() : 0.125;
}

void TqzvglEntityAttrib::Clear()
{
    F_Layer = -1;
    F_Color = kColorByLayer;
    F_LineType = 0;
    F_TextStyle = -1;
    // Clear asks DefaultHeight, so from the constructor, before any callback exists, it gives
    // 0.125; a later Clear uses the callback.
    F_Height = DefaultHeight();
    F_Enabled = true;
    F_EntityKind = TqzvglEntityKind::ekNone;
    F_Handle = -1;
}

void TqzvglEntityAttrib::AssignFrom(const TqzvglEntityAttrib &source)
{
    F_Layer = source.F_Layer;
    F_Color = source.F_Color;
    F_LineType = source.F_LineType;
    F_TextStyle = source.F_TextStyle;
    F_Height = source.F_Height;
    F_Enabled = source.F_Enabled;
    F_EntityKind = source.F_EntityKind;
    // The handle is copied with the rest, including one stamped through StampHandle.
    F_Handle = source.F_Handle;
}

// Two NaN heights with the same bit pattern compare equal here, where == would call them
// different.
bool TqzvglEntityAttrib::SameValues(const TqzvglEntityAttrib &other) const
{
    // The height bit for bit: -0 is not 0 here.
    return F_Layer == other.F_Layer && F_Color == other.F_Color && F_LineType == other.F_LineType &&
           F_TextStyle == other.F_TextStyle &&
           std::bit_cast<std::uint64_t>(F_Height) == std::bit_cast<std::uint64_t>(other.F_Height) &&
           F_Enabled == other.F_Enabled &&
           F_EntityKind == other.F_EntityKind && F_Handle == other.F_Handle;
}

void TqzvglLightDefine::Clear()
{
    F_Name.clear();
    F_LightNumber = 0;
    // Each component array resets to 0, 0, 0 with alpha 1.
    F_Specular = {0, 0, 0, 1};
    F_Diffuse = {0, 0, 0, 1};
    F_Ambient = {0, 0, 0, 1};
}

} // namespace lumetra
