/*
 * Resets a text request to empty text, zero coordinates, rotation, margin, gap and justification,
 * with both frame flags off and a cleared attribute. It also copies one request into another field
 * by field, with the attribute copied through its own AssignFrom.
 */
#include "lumetra/engine/textdefs.h"

namespace lumetra {

void TqzvglTextDefine::Clear()
{
    F_Text.clear();
    F_X = F_Y = F_Z = 0;
    F_Rotation = 0;
    F_X2 = F_Y2 = F_Z2 = 0;
    F_Margin = F_LineGap = 0;
    F_Justification = 0;
    F_Boxed = F_FrameOnly = false;
    F_Attrib.Clear();
}

void TqzvglTextDefine::AssignFrom(const TqzvglTextDefine &source)
{
    F_Text = source.F_Text;
    F_X = source.F_X;
    F_Y = source.F_Y;
    F_Z = source.F_Z;
    F_Rotation = source.F_Rotation;
    F_X2 = source.F_X2;
    F_Y2 = source.F_Y2;
    F_Z2 = source.F_Z2;
    F_Margin = source.F_Margin;
    F_LineGap = source.F_LineGap;
    F_Justification = source.F_Justification;
    F_Boxed = source.F_Boxed;
    F_FrameOnly = source.F_FrameOnly;
    F_Attrib.AssignFrom(source.F_Attrib);
}

} // namespace lumetra
