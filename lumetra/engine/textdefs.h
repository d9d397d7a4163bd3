// Requests to draw text: one piece of text with its point, angle, justification and frame, and a
// block of lines drawn under one frame.
#pragma once

#include "lumetra/engine/entityattrib.h"
#include "platform/ownedlist.h"

#include <QString>

namespace lumetra {

class TqzvglTextDefine {
public:
    TqzvglTextDefine() { Clear(); }

    const QString &Text() const { return F_Text; }
    void SetText(const QString &v) { F_Text = v; }
    // The bottom of the text box, at its left end, middle or right end by Justification.
    double X() const { return F_X; }
    void SetX(double v) { F_X = v; }
    double Y() const { return F_Y; }
    void SetY(double v) { F_Y = v; }
    double Z() const { return F_Z; }
    void SetZ(double v) { F_Z = v; }
    // Degrees about Z, counter-clockwise.
    double Rotation() const { return F_Rotation; }
    void SetRotation(double v) { F_Rotation = v; }
    // A second point handed on to the text drawing.
    double X2() const { return F_X2; }
    void SetX2(double v) { F_X2 = v; }
    double Y2() const { return F_Y2; }
    void SetY2(double v) { F_Y2 = v; }
    double Z2() const { return F_Z2; }
    void SetZ2(double v) { F_Z2 = v; }
    // Gap between the text box and its frame.
    double Margin() const { return F_Margin; }
    void SetMargin(double v) { F_Margin = v; }
    // Extra space between the lines of a block.
    double LineGap() const { return F_LineGap; }
    void SetLineGap(double v) { F_LineGap = v; }
    // -1 left, 0 centre, 1 right.
    int Justification() const { return F_Justification; }
    void SetJustification(int v) { F_Justification = v; }
    bool Boxed() const { return F_Boxed; }
    void SetBoxed(bool v) { F_Boxed = v; }
    bool FrameOnly() const { return F_FrameOnly; }
    void SetFrameOnly(bool v) { F_FrameOnly = v; }
    // Layer, colour, text style, height (the text height) and Enabled.
    TqzvglEntityAttrib &Attrib() { return F_Attrib; }
    const TqzvglEntityAttrib &Attrib() const { return F_Attrib; }

    void Clear();
    void AssignFrom(const TqzvglTextDefine &source);

private:
    QString F_Text;
    double F_X = 0, F_Y = 0, F_Z = 0;
    double F_Rotation = 0;
    double F_X2 = 0, F_Y2 = 0, F_Z2 = 0;
    double F_Margin = 0;
    double F_LineGap = 0;
    int F_Justification = 0;
    bool F_Boxed = false;
    bool F_FrameOnly = false;
    TqzvglEntityAttrib F_Attrib;
};

// A block of lines drawn under one frame; Frame carries the block's point, angle, justification,
// margin, line gap, frame flags and attribute.
class TqzvglTextDefineList : private platform::TOwnedList<TqzvglTextDefine> {
    using Base = platform::TOwnedList<TqzvglTextDefine>;

public:
    using Base::Add;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;
    using Base::SetObjectCount;

    TqzvglTextDefine &Frame() { return F_Frame; }
    const TqzvglTextDefine &Frame() const { return F_Frame; }

    // Empties the list and clears the default item and the frame.
    void Clear()
    {
        Base::Clear();
        F_Frame.Clear();
    }

private:
    TqzvglTextDefine F_Frame;
};

} // namespace lumetra
