// Text output of the vector engine: glyph sets found or built per face, text measured from glyph
// metrics, placed by justification and rotation, and sent by output mode to the retained text
// primitives, the DXF writer or the print page; boxes of single texts and of blocks of lines.
#include "lumetra/engine/glyphsource.h"
#include "lumetra/engine/textdefs.h"
#include "lumetra/engine/vectorengine.h"

#include "lumetra/engine/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumetra {

namespace {

// A set counts only when its glyphs have a height to scale by.
bool IsUsable(const TqzvglTTFData *set)
{
    // A zero, negative, infinite or NaN glyph height makes the set unusable, since text scale
    // divides by it.
    return set && std::isfinite(set->GlyphHeight()) && set->GlyphHeight() > 0;
}

TqzvglVertexObject TurnedAbout(double x, double y, double z, double rotation, double px, double py, double pz)
{
    // RotateXYZ turns the point in place about (px, py, pz), with the rotation passed negated as
    // its second angle; the text insertion point and text boxes all go through this so they turn
    // alike.
    RotateXYZ(x, y, z, 0, -rotation, 0, px, py, pz);
    return {x, y, z};
}

// The left edge of a text of the width placed at x: -1 left, 0 centre, any other value right.
double LeftEdge(double x, double width, int justification)
{
    // Example with x 10 and width 6: justification -1 gives 10, 0 gives 7, and 1 or 2 gives 4.
    if (justification < 0)
        return x;
    return justification == 0 ? x - width / 2 : x - width;
}

// The left edge the text boxes use: 0 centre, 1 right, any other value left.
double BoxLeft(double x, double width, int justification)
{
    // Example with x 10 and width 6: justification 0 gives 7, 1 gives 4, and -1 or 2 gives 10.
    if (justification == 0)
        return x - width / 2;
    return justification == 1 ? x - width : x;
}

// The corners of a view's model rectangle at Z 0, as culling tests them.
std::array<TqzvglVertexObject, 4> BoxCorners(const TqzvglViewVolume &box)
{
    // The corners run counter-clockwise from the lower left.
    return {{{box.XMin(), box.YMin(), 0}, {box.XMax(), box.YMin(), 0}, {box.XMax(), box.YMax(), 0},
             {box.XMin(), box.YMax(), 0}}};
}

} // namespace

int TqzvglVectorEngine::FindOrBuildGlyphSet(const QString &fontName, bool outline)
{
    // Small (outline) text and ordinary text keep separate lists, so one face can have a set in
    // each.
    TqzvglTTFDataList &sets = outline ? F_SmallGlyphSets : F_GlyphSets;
    // The device context is taken from the canvas before the glyph-source check, so it is set even
    // when no set can be built.
    if (!sets.DC() && F_Canvas)
        sets.SetDC(F_Canvas->DeviceContext());
    // The glyph source stands where the drawing context stood: metrics come from it, and the GL
    // side builds the display lists when it first draws the set.
    if (!F_GlyphSource)
        return -1;
    int index = sets.FindIndexByFontName(fontName);
    if (index < 0) {
        // The first set of an empty list keeps the font name as given; every later one is named by
        // TableNameKey of it.
        const bool first = sets.ObjectCount() == 0;
        index = sets.Add();
        TqzvglTTFData *set = sets.Objects(index);
        set->SetOutline(outline);
        set->SetFaceName(first ? fontName : TableNameKey(fontName));
        BuildGlyphLists(set);
    }
    // A set that was built but came out unusable stays in the list. The caller gets -1 for it,
    // both now and on any later lookup that finds it, since found sets are not rebuilt.
    return IsUsable(sets.Objects(index)) ? index : -1;
}

bool TqzvglVectorEngine::BuildGlyphLists(TqzvglTTFData *set)
{
    if (!set)
        return false;
    // Old lists are dropped first; a failed or missing load resets the metrics with {} before they
    // are scanned.
    set->DeleteLists();
    const bool loaded = F_GlyphSource && F_GlyphSource->LoadMetrics(set->FaceName(), set->Metrics());
    if (!loaded)
        set->Metrics() = {};
    const auto &m = set->Metrics();
    // Seeding from glyph 0 lets the loop take the max and min over every glyph.
    double height = m[0].BlackBoxY;
    // Example: OriginY 8 with BlackBoxY 10 reaches 2 below the baseline, giving lowest -2 and
    // descent 2.
    double lowest = m[0].OriginY - m[0].BlackBoxY;
    // The overhang is how far a glyph's ink reaches past its advance; the widest one is added once
    // to every text width.
    double overhang = m[0].OriginX + m[0].BlackBoxX - m[0].CellIncX;
    for (const TqzvglGlyphMetric &g : m) {
        height = std::max(height, static_cast<double>(g.BlackBoxY));
        lowest = std::min(lowest, static_cast<double>(g.OriginY) - g.BlackBoxY);
        overhang = std::max(overhang, static_cast<double>(g.OriginX) + g.BlackBoxX - g.CellIncX);
    }
    set->SetGlyphHeight(height);
    set->SetGlyphDescent(std::fabs(lowest));
    set->SetGlyphOverhang(overhang);
    // Returns whether the metrics loaded; height, descent and overhang are set either way.
    return loaded;
}

double TqzvglVectorEngine::TextWidth(const TqzvglTTFData *set, const QString &text, double height)
{
    if (!IsUsable(set) || text.isEmpty())
        return 0;
    // Example: glyph height 20 and text height 5 give scale 0.25; "AB" with advances 12 and 14 and
    // overhang 2 gives 0.25 * 26 + 0.25 * 2 = 7.
    const double scale = height / set->GlyphHeight();
    double width = 0;
    for (const QChar c : text)
        if (c.unicode() < kGlyphCount)
            width += scale * set->Metrics()[c.unicode()].CellIncX;
    return width + scale * set->GlyphOverhang();
}

void TqzvglVectorEngine::DrawText(const TqzvglTTFData *set, const QString &text, double x, double y, double z,
                                  double rotation, double, double, double, double, int justification, bool, bool,
                                  const TqzvglEntityAttrib &attrib)
{
    if (text.isEmpty() || !IsUsable(set))
        return;
    const double height = attrib.Height();
    const double scale = height / set->GlyphHeight();
    const double width = TextWidth(set, text, height);
    const double left = LeftEdge(x, width, justification);
    // The insertion point is the justified left edge raised by the scaled descent, so the box
    // spans y to y + height. The point and the four box corners are turned about the unjustified
    // point (x, y, z).
    const TqzvglVertexObject at = TurnedAbout(left, y + scale * set->GlyphDescent(), z, rotation, x, y, z);
    const TqzvglVertexObject box[4] = {
        TurnedAbout(left, y, z, rotation, x, y, z), TurnedAbout(left, y + height, z, rotation, x, y, z),
        TurnedAbout(left + width, y + height, z, rotation, x, y, z), TurnedAbout(left + width, y, z, rotation, x, y, z)};
    // A text that cannot be placed in finite numbers is left out whole.
    if (!std::isfinite(scale) || !std::isfinite(width) || !std::isfinite(rotation) || !at.IsFinite() ||
        !std::all_of(std::begin(box), std::end(box), [](const TqzvglVertexObject &v) { return v.IsFinite(); }))
        return;
    TqzvglTextPrimative *primitive = nullptr;
    // Suppressed output acts like mode None: nothing is drawn or written, but the box still grows
    // the drawing extents below.
    switch (F_SupressOutput ? TqzvglOutputMode::None : F_OutputMode) {
    case TqzvglOutputMode::Screen:
        // Screen mode keeps a retained primitive that stores scale and width rather than the
        // height itself.
        primitive = F_TextPrimitives.Objects(F_TextPrimitives.Add());
        primitive->SetFontName(set->FaceName());
        primitive->SetText(text);
        primitive->SetScale(scale);
        primitive->SetWidth(width);
        primitive->InsertionPoint() = at;
        primitive->SetRotation(rotation);
        RecordPrimitiveAttrib(primitive->Attrib(), attrib);
        break;
    case TqzvglOutputMode::DXF:
    case TqzvglOutputMode::Print:
        // DXF and Print go through the mode's entity output, which receives the attribute and
        // reads the height from it.
        if (TqzvglEntityOutput *out = ModeOutput())
            out->Text(text, set->FaceName(), at, rotation, attrib);
        break;
    default: break;
    }
    // Extents grow in every mode. Only a Screen primitive records the corners, in the order
    // left-bottom, left-top, right-top, right-bottom.
    for (int i = 0; i < 4; ++i) {
        GrowDrawingExtents(box[i]);
        if (primitive)
            primitive->BoxCorner(i) = box[i];
    }
}

TqzvglTTFData *TqzvglVectorEngine::GlyphSetForText(const TqzvglEntityAttrib &attrib)
{
    // An unknown text style gives no set, and callers then draw nothing.
    const int style = F_TextStyles.FindIndexById(attrib.TextStyle());
    if (style < 0)
        return nullptr;
    // IsSmallText picks the outline list by height, so one style can draw from either list.
    const bool outline = IsSmallText(attrib.Height());
    const int index = FindOrBuildGlyphSet(F_TextStyles.Objects(style)->FontName(), outline);
    return index < 0 ? nullptr : (outline ? F_SmallGlyphSets : F_GlyphSets).Objects(index);
}

void TqzvglVectorEngine::DrawTextFrame(const TqzvglEntityAttrib &attrib, const TqzvglVertexObject (&corners)[4],
                                       double rotation, const TqzvglVertexObject &pivot)
{
    // The corners go in unturned, and the whole closed polyline is rotated about the pivot
    // afterwards.
    BeginEntity(attrib, TqzvglEntityKind::ekClosedPolyline);
    for (const TqzvglVertexObject &v : corners)
        AddVertex(v);
    RotateEntity(0, -rotation, 0, pivot.X(), pivot.Y(), pivot.Z());
    EndEntity();
}

void TqzvglVectorEngine::TextDefineBox(const TqzvglTextDefine *define, TqzvglViewVolume *view)
{
    if (!define || !view)
        return;
    const TqzvglTTFData *set = GlyphSetForText(define->Attrib());
    if (!set)
        return;
    const bool enabled = define->Attrib().Enabled();
    // The box is axis-aligned and unrotated; a disabled text gives an all-zero box at the origin.
    double h = enabled ? define->Attrib().Height() : 0;
    double w = enabled ? std::fabs(TextWidth(set, define->Text(), define->Attrib().Height())) : 0;
    double left = enabled ? BoxLeft(define->X(), w, define->Justification()) : 0;
    double bottom = enabled ? define->Y() : 0;
    // Example: X 10, width 6, centred, height 2, Y 0 and margin 1 make left 7 become 6, with
    // bottom -1, width 8 and height 4.
    if (define->Boxed() && enabled) {
        h += 2 * define->Margin();
        w += 2 * define->Margin();
        left -= define->Margin();
        bottom -= define->Margin();
    }
    view->SetYMin(bottom);
    view->SetXMin(left);
    view->SetXMax(left + w);
    view->SetYMax(bottom + h);
}

void TqzvglVectorEngine::DrawTextDefine(const TqzvglTextDefine *define, TqzvglViewVolume *view)
{
    if (!define || !define->Attrib().Enabled())
        return;
    TqzvglViewVolume box;
    // The box is handed out before culling, so the caller gets it even when nothing is drawn.
    TextDefineBox(define, &box);
    if (view)
        view->AssignFrom(box);
    // Culling tests the unrotated box at Z 0, so a rotated text is kept or dropped by where it
    // would stand unturned.
    if (CullCorners(BoxCorners(box).data(), 4))
        return;
    const TqzvglTTFData *set = GlyphSetForText(define->Attrib());
    if (!set)
        return;
    DrawText(set, define->Text(), define->X(), define->Y(), define->Z(), define->Rotation(), define->X2(),
             define->Y2(), define->Z2(), define->Margin(), define->Justification(), define->FrameOnly(),
             define->Boxed(), define->Attrib());
    if (!define->Boxed())
        return;
    // The frame repeats TextDefineBox's arithmetic, so it matches the box the caller received:
    // left is the justified edge of the bare width, less the margin.
    const double m = define->Margin();
    const double w = TextWidth(set, define->Text(), define->Attrib().Height()) + 2 * m;
    const double h = define->Attrib().Height() + 2 * m;
    const double left = BoxLeft(define->X(), w - 2 * m, define->Justification()) - m;
    const double bottom = define->Y() - m;
    const double z = define->Z();
    // The colour is applied before the frame entity begins.
    ApplyEntityColor(define->Attrib(), false);
    const TqzvglVertexObject corners[4] = {
        {left, bottom, z}, {left + w, bottom, z}, {left + w, bottom + h, z}, {left, bottom + h, z}};
    DrawTextFrame(define->Attrib(), corners, define->Rotation(), {define->X(), define->Y(), define->Z()});
}

void TqzvglVectorEngine::TextDefineListBox(TqzvglTextDefineList *list, TqzvglViewVolume *view)
{
    if (!list || !view || list->ObjectCount() == 0)
        return;
    TqzvglTextDefine &frame = list->Frame();
    // NaN coordinates of the frame are written back as 0 in the list itself, before anything reads
    // them.
    if (std::isnan(frame.X()))
        frame.SetX(0);
    if (std::isnan(frame.Y()))
        frame.SetY(0);
    const bool enabled = frame.Attrib().Enabled();
    double left = enabled ? frame.X() : 0;
    double bottom = enabled ? frame.Y() : 0;
    double height = 0, widest = 0;
    // Each enabled line adds its absolute height plus LineGap. A disabled frame skips every line,
    // leaving a zero box at the origin.
    for (int i = 0; i < list->ObjectCount(); ++i) {
        const TqzvglTextDefine *line = list->Objects(i);
        if (!line->Attrib().Enabled() || !enabled)
            continue;
        const TqzvglTTFData *set = GlyphSetForText(line->Attrib());
        // A line with no glyph set ends the method before the view is written, so the view keeps
        // whatever it held.
        if (!set)
            return;
        widest = std::max(widest, TextWidth(set, line->Text(), line->Attrib().Height()));
        height += std::fabs(line->Attrib().Height()) + frame.LineGap();
    }
    double w = std::fabs(widest);
    left = BoxLeft(left, w, frame.Justification());
    if (frame.Boxed() && enabled) {
        bottom -= frame.Margin();
        left -= frame.Margin();
        height += 2 * frame.Margin();
        w += 2 * frame.Margin();
    }
    view->SetYMin(bottom);
    view->SetXMin(left);
    view->SetXMax(left + w);
    view->SetYMax(bottom + height);
}

void TqzvglVectorEngine::DrawTextDefineList(TqzvglTextDefineList *list, TqzvglViewVolume *view)
{
    if (!list || list->ObjectCount() == 0)
        return;
    const TqzvglTextDefine &frame = list->Frame();
    const bool enabled = frame.Attrib().Enabled();
    // A disabled frame is neither culled nor framed, and the loop skips every line, so only the
    // colour is applied.
    if (enabled) {
        TqzvglViewVolume box;
        TextDefineListBox(list, &box);
        if (view)
            view->AssignFrom(box);
        if (CullCorners(BoxCorners(box).data(), 4))
            return;
    }
    // In DXF output every line is lowered by half the margin.
    const double offset = F_OutputMode == TqzvglOutputMode::DXF ? frame.Margin() / 2 : 0;
    double x0 = enabled ? frame.X() : 0;
    double y0 = enabled ? frame.Y() : 0;
    // ly is the baseline of the current line; lines stack upward from the frame's Y.
    double ly = y0;
    const TqzvglVertexObject pivot(frame.X(), frame.Y(), frame.Z());
    const int count = list->ObjectCount();
    double widest = 0;
    // The top of the highest line drawn, above the block's bottom.
    double top = 0;
    for (int i = 0; i < count; ++i) {
        const TqzvglTextDefine *line = list->Objects(i);
        if (!line->Attrib().Enabled() || !enabled)
            continue;
        const TqzvglTTFData *set = GlyphSetForText(line->Attrib());
        if (!set)
            return;
        const double lineHeight = std::fabs(line->Attrib().Height());
        widest = std::max(widest, TextWidth(set, line->Text(), line->Attrib().Height()));
        if (!frame.FrameOnly()) {
            // Each line's point is turned about the frame's pivot, and DrawText then turns the
            // glyphs about that point by the same rotation.
            const TqzvglVertexObject at =
                TurnedAbout(frame.X(), ly - offset, frame.Z(), frame.Rotation(), pivot.X(), pivot.Y(), pivot.Z());
            DrawText(set, line->Text(), at.X(), at.Y(), at.Z(), frame.Rotation(), at.X(), at.Y(), at.Z(), 0,
                     frame.Justification(), false, false, line->Attrib());
        }
        // Example: two lines of height 3 with gap 1 sit at 0 and 4, so top ends at 7.
        top = std::max(top, ly - y0 + lineHeight);
        if (i < count - 1 || count == 1)
            ly += lineHeight + frame.LineGap();
    }
    const double w = std::fabs(widest);
    // Justification is applied once to the whole block, using the widest line as its width.
    x0 = BoxLeft(x0, w, frame.Justification());
    ApplyEntityColor(frame.Attrib(), false);
    if (!enabled || !(frame.Boxed() || frame.FrameOnly()))
        return;
    // The frame holds every line with Margin all round (FrameOnly: tight around the lines); with
    // no line drawn it is the margin square about the block's point (FrameOnly: that point).
    const double m = frame.FrameOnly() ? 0 : frame.Margin();
    const double left = x0 - m, bottom = y0 - m, right = x0 + w + m, upper = y0 + top + m;
    const double z = frame.Z();
    const TqzvglVertexObject corners[4] = {{left, bottom, z}, {right, bottom, z}, {right, upper, z}, {left, upper, z}};
    DrawTextFrame(frame.Attrib(), corners, frame.Rotation(), pivot);
}

} // namespace lumetra
