/*
 * Replays recorded primitives into the render sink, a TqzvglRenderSink, for an engine bound to one
 * canvas. SetCanvasControl routes the canvas's events through lambdas to the Viewer methods, which
 * call the user callbacks and then the engine's own picking, zoom-window and crosshair handling. A
 * full RedrawViewer clears the buffers, then ReplayPrimitives walks the text, line, point and
 * triangle lists in that order. Each primitive is culled, tested against the selection window in
 * selection mode, or drawn with its lighting and optional highlight stipple. F_LastLitRecord and
 * the layer cache are per-replay state: they are reset at its start and end, and after each event
 * handler, which may change them.
 */
#include "lumetra/engine/vectorengine.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace lumetra {

namespace {

constexpr std::uint16_t kHighlightLinePattern = 0x5555;

// Makes 32 rows of 4 bytes. Even rows hold 0xAA and odd rows 0x55, which are bitwise complements,
// so each bit differs from the bits above and below it.
TqzvglPolygonStippleMask CheckerboardMask()
{
    TqzvglPolygonStippleMask mask{};
    for (size_t row = 0; row < 32; ++row)
        for (size_t b = 0; b < 4; ++b)
            mask[row * 4 + b] = row % 2 == 0 ? 0xAA : 0x55;
    return mask;
}

} // namespace

TqzvglVectorEngine::TqzvglVectorEngine()
{
    // These lambdas capture this, so the colour and line-type tables read the engine's live
    // background colour and line-type scale.
    F_Colors.OnGetBackgroundColor = [this] { return BackColor(); };
    F_LineTypes.OnGetScale = [this] { return F_LTScale; };
    F_ViewMaths.SetProjection(TqzvglViewMaths::OrthoBox(F_CurrentView));
    ResetDrawingExtents();
    // Clear runs last, so a new engine starts in the same state as one that Clear has reset.
    Clear();
}

TqzvglVectorEngine::~TqzvglVectorEngine()
{
    // Detaching here clears the canvas's lambdas that capture this, so a canvas that outlives the
    // engine never calls into it.
    DetachCanvas();
}

void TqzvglVectorEngine::SetOutputMode(TqzvglOutputMode v)
{
    F_OutputMode = v;
    // Changing the mode also zeroes the entity and selection counters.
    F_EntityCount = 0;
    F_SelectedCount = 0;
}

void TqzvglVectorEngine::DetachCanvas()
{
    if (!F_Canvas)
        return;
    F_Canvas->EngineAttached(nullptr);
    // Emptying Events and OnDestroyed drops every lambda holding this before the canvas pointer is
    // forgotten.
    F_Canvas->Events = {};
    F_Canvas->OnDestroyed = nullptr;
    F_Canvas = nullptr;
}

void TqzvglVectorEngine::SetCanvasControl(TqzvglCanvas *canvas)
{
    // Setting the same canvas again does nothing. A different canvas first unbinds the old one.
    if (canvas == F_Canvas)
        return;
    DetachCanvas();
    F_Canvas = canvas;
    if (!canvas)
        return;
    // When the canvas is destroyed first, the engine just forgets the pointer, so DetachCanvas
    // later has nothing to touch.
    canvas->OnDestroyed = [this] { F_Canvas = nullptr; };
    TqzvglCanvasEvents &e = canvas->Events;
    e.OnClick = [this] { ViewerClick(); };
    e.OnDblClick = [this] { ViewerDblClick(); };
    e.OnPaint = [this] { ViewerPaint(); };
    e.OnResize = [this] {
        // The size is read from the canvas when the event fires, not when the lambda is made.
        if (F_Canvas)
            ViewerResize(F_Canvas->ClientWidth(), F_Canvas->ClientHeight());
    };
    e.OnKeyDown = [this](int &key, Qt::KeyboardModifiers m) { ViewerKeyDown(key, m); };
    e.OnKeyPress = [this](QChar &key) { ViewerKeyPress(key); };
    e.OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { ViewerMouseDown(b, m, x, y); };
    e.OnMouseMove = [this](Qt::KeyboardModifiers m, int x, int y) { ViewerMouseMove(m, x, y); };
    e.OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { ViewerMouseUp(b, m, x, y); };
    e.OnMouseWheel = [this](Qt::KeyboardModifiers m, int d, int x, int y, bool &h) { ViewerMouseWheel(m, d, x, y, h); };
    F_GlyphSets.SetDC(canvas->DeviceContext());
    F_SmallGlyphSets.SetDC(canvas->DeviceContext());
    // The canvas is told of the engine only after all its events are wired.
    canvas->EngineAttached(this);
}

int TqzvglVectorEngine::BackColor() const
{
    return RGBFloatsToTColor(F_BackColorRed, F_BackColorGreen, F_BackColorBlue);
}

void TqzvglVectorEngine::SetBackColor(int color)
{
    TColorToRGBFloats(color, F_BackColorRed, F_BackColorGreen, F_BackColorBlue);
    // Without a canvas the colour is only stored. With one, the brush follows it and the last
    // frame is shown again.
    if (F_Canvas) {
        F_Canvas->SetBrushColor(color);
        RedrawViewer(false);
    }
}

void TqzvglVectorEngine::SetScreenSize(int width, int height)
{
    // Sizes are kept at least 1 by 1. Clearing F_CullRectValid marks the cull rectangle as needing
    // to be worked out again for the new size.
    F_ScreenWidth = std::max(width, 1);
    F_ScreenHeight = std::max(height, 1);
    F_CullRectValid = false;
}

void TqzvglVectorEngine::Clear()
{
    F_MaterialBaseColor = {0, 0, 0, 1};
    SetOutputMode(TqzvglOutputMode::None);
    F_DXFIs3D = false;
    F_DXFFile.clear();
    F_Layers.Clear();
    F_TextStyles.Clear();
    F_LineTypes.Clear();
    F_EntityHandles.Clear();
    F_Selections.Clear();
    F_Selections2.Clear();
    F_GlyphSets.Clear();
    F_SmallGlyphSets.Clear();
    F_SelectionWindow = {};
    F_CurrentHandle = -1;
    F_CrossingMode = false;
    F_ExtentsMax.Clear();
    F_ExtentsMin.Clear();
    F_SupressOutput = F_DisableCulling = F_DisableLineTypes = false;
    F_LTScale = 1.0;
    F_DistancePrecis = 3;
    F_AnglePrecis = 1;
    F_EnableQuickText = false;
    F_CurrentLayer = -1;
    F_CurrentColor = kColorByLayer;
    F_CurrentLinetype = 0;
    F_CurrentTextStyle = 0;
    F_ObjectSnaps.Clear();
    // Clear also unbinds the canvas and drops F_Data, so a canvas must be set again after it.
    DetachCanvas();
    F_Data = nullptr;
    F_PickInProgress = false;
    F_SimpleMouseEvents = false;
    ResetEntity();
    ClearPrimitives();
}

void TqzvglVectorEngine::Loaded()
{
    InitializeGL();
    F_CrossHairDrawn = false;
    F_CrossHairTracking = true;
}

void TqzvglVectorEngine::InitializeGL()
{
    TqzvglRenderSink &sink = Sink();
    // The sink is made current before any state is set on it. The projection here is a default
    // TqzvglOrthoBox.
    sink.MakeCurrent();
    sink.SetProjection(TqzvglOrthoBox{});
    sink.SetDepthTest(true);
    sink.SetDrawBuffer(TqzvglDrawBuffer::Back);
    SetDefaultLights();
    ApplyLights();
}

void TqzvglVectorEngine::SetDefaultLights()
{
    F_Light0 = {{0.4f, 0.4f, 0.4f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.4f, 0.4f, 0.4f, 1}};
    F_Light1 = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
}

void TqzvglVectorEngine::ApplyLights()
{
    // Both lights are loaded but left off. UseLightingIndex0 and UseLightingIndex1 each switch on
    // one of them.
    TqzvglRenderSink &sink = Sink();
    sink.SetLighting(true);
    sink.SetLight(0, F_Light0);
    sink.EnableLight(0, false);
    sink.SetLight(1, F_Light1);
    sink.EnableLight(1, false);
}

void TqzvglVectorEngine::UseLightingIndex0()
{
    // The flat index switches on light 1 and switches off light 0. UseLightingIndex1 does the
    // reverse.
    F_LightingIndex = kLightingFlat;
    TqzvglRenderSink &sink = Sink();
    sink.EnableLight(0, false);
    sink.EnableLight(1, true);
}

void TqzvglVectorEngine::UseLightingIndex1()
{
    F_LightingIndex = kLightingShaded;
    TqzvglRenderSink &sink = Sink();
    sink.EnableLight(1, false);
    sink.EnableLight(0, true);
}

void TqzvglVectorEngine::SetShadeModel(int model)
{
    // Only 10, for smooth, and 20, for flat, change the model. Any other value leaves the sink as
    // it was.
    if (model == 10)
        Sink().SetShadeModel(TqzvglShadeModel::Smooth);
    else if (model == 20)
        Sink().SetShadeModel(TqzvglShadeModel::Flat);
}

QString TqzvglVectorEngine::FormatDistance(double value) const
{
    // The decimals are clamped to 0..18. With F_DistancePrecis 3 the mask is "0.000", so 2.5
    // formats as 2.500, with the locale's separator.
    const QString mask = QStringLiteral("0.") + QString(std::clamp(F_DistancePrecis, 0, 18), u'0');
    return platform::FormatFloat(mask, value, platform::NumberLocale());
}

int TqzvglVectorEngine::InchesToPoints(double value)
{
    // 72 points to the inch, so 0.5 in gives 36.
    return PixelRound(value * 72);
}

int TqzvglVectorEngine::MillimetresToPoints(double value)
{
    // 25.4 mm to the inch, so 25.4 mm gives 72 points and 10 mm gives 28.35, which rounds to 28.
    return PixelRound(value * 72 / 25.4);
}

// ---- redraw ----

void TqzvglVectorEngine::Redraw(bool full)
{
    RedrawViewer(full);
}

void TqzvglVectorEngine::RedrawViewer(bool full)
{
    // A full redraw for a paint-only canvas becomes a frame request, and the real drawing happens
    // later in ViewerPaint.
    if (full && DeferredToCanvasPaint())
        return;
    TqzvglRenderSink &sink = Sink();
    if (full) {
        // A suppressed full redraw returns before the swap too. A redraw that is not full swaps
        // even when output is suppressed.
        if (F_SupressOutput)
            return;
        sink.MakeCurrent();
        sink.ClearBuffers(F_BackColorRed, F_BackColorGreen, F_BackColorBlue, F_BackColorAlpha);
        ReplayPrimitives();
        sink.Finish();
    }
    // The swap replaces the picture, so any crosshair drawn on the old one is gone.
    F_CrossHairDrawn = false;
    sink.SwapBuffers();
}

bool TqzvglVectorEngine::DeferredToCanvasPaint()
{
    // F_InCanvasPaint is set by ViewerPaint, so the redraw it asks for is drawn now rather than
    // deferred again.
    if (F_InCanvasPaint || F_SupressOutput || F_OutputMode != TqzvglOutputMode::Screen || !F_Canvas ||
        !F_Canvas->DrawsInPaintOnly())
        return false;
    F_CrossHairDrawn = false;
    F_Canvas->RequestFrame();
    return true;
}

void TqzvglVectorEngine::Fire(const TqzvglEngineEvent &event)
{
    // An empty event does nothing and keeps the cached lookups.
    if (event) {
        event(*this);
        // The handler may have changed the tables, the material or the primitives.
        ForgetTableLookups();
        F_LastLitRecord = nullptr;
    }
}

void TqzvglVectorEngine::ResetDrawingExtents()
{
    // An inverted box: the maximum starts below the minimum, so it marks extents with nothing
    // grown into them yet.
    F_ExtentsMax.SetXYZ(-999999, -999999, -999999);
    F_ExtentsMin.SetXYZ(999999, 999999, 999999);
}

void TqzvglVectorEngine::GrowDrawingExtents(const TqzvglVertexObject &v)
{
    if (v.IsFinite())
        GrowFiniteExtents(v);
}

void TqzvglVectorEngine::EmitNormal(const TqzvglVertexObject &n)
{
    Sink().Normal(n);
}

const TqzvglLayerControl *TqzvglVectorEngine::LayerForId(int id)
{
    // The cache is used only while the tables are held by a TqzvglHeldTables, as during
    // ReplayPrimitives. Outside that, every call searches F_Layers.
    if (F_TablesHeld > 0) {
        // Runs of primitives share a layer: the one asked for last is tried first.
        if (!F_LayerCache.empty() && F_LayerCache.back().first == id)
            return F_LayerCache.back().second;
        for (auto it = F_LayerCache.begin(); it != F_LayerCache.end(); ++it)
            if (it->first == id) {
                // The found entry is swapped to the back, so the check above catches the next call
                // for the same id.
                std::iter_swap(it, F_LayerCache.end() - 1);
                return F_LayerCache.back().second;
            }
    }
    const int index = F_Layers.FindListIndexById(id);
    // An unknown id falls back to layer 0, and that fallback is cached under the id that was asked
    // for.
    const TqzvglLayerControl *layer = F_Layers.Objects(index >= 0 ? index : 0);
    if (F_TablesHeld > 0)
        F_LayerCache.emplace_back(id, layer);
    return layer;
}

bool TqzvglVectorEngine::IsHighlighted(const void *owner) const
{
    if (F_Selections.ObjectCount() == 0)
        return false;
    for (const TqzvglSelectionList *list : {&F_Selections, &F_Selections2})
        for (const TqzvglSelection &s : *list)
            if (F_EntityHandles.Objects(s.EntityHandle())->Owner() == owner)
                return true;
    return false;
}

void TqzvglVectorEngine::ApplyPrimitiveLighting(const TqzvglPrimativeAttrib &record)
{
    // The record of the primitive before (its entity's): the light and material are what it left,
    // and what it would set again; only the calls that are made every time are made.
    if (&record == F_LastLitRecord) {
        if (record.LightingIndex() == kLightingFlat) {
            UseLightingIndex0();
            ApplyMaterial();
        } else if (record.LightingIndex() == kLightingShaded) {
            UseLightingIndex1();
        }
        return;
    }
    // A record with any other lighting index sets no lighting, but still becomes the last record.
    F_LastLitRecord = &record;
    if (record.LightingIndex() == kLightingFlat) {
        UseLightingIndex0();
        ApplyEntityColor(record.Attrib(), false);
    } else if (record.LightingIndex() == kLightingShaded) {
        UseLightingIndex1();
        ApplyEntityColor(record.Attrib(), true);
    }
}

void TqzvglVectorEngine::NormalizeSelectionWindow()
{
    TqzvglRect &w = F_SelectionWindow;
    if (w.XMin > w.XMax)
        std::swap(w.XMin, w.XMax);
    if (w.YMin > w.YMax)
        std::swap(w.YMin, w.YMax);
    // A window with no width or height is widened by half a unit on each side, so a click at x =
    // 10 tests 9.5 to 10.5.
    if (w.XMin == w.XMax) {
        w.XMin -= 0.5;
        w.XMax += 0.5;
    }
    if (w.YMin == w.YMax) {
        w.YMin -= 0.5;
        w.YMax += 0.5;
    }
}

void TqzvglVectorEngine::HighlightOn(bool polygons)
{
    TqzvglRenderSink &sink = Sink();
    sink.SetLineStipple(1, kHighlightLinePattern);
    sink.EnableStipple(TqzvglStipple::Line, true);
    if (polygons) {
        // Built once, on the first polygon highlight, and reused after that.
        static const TqzvglPolygonStippleMask mask = CheckerboardMask();
        sink.SetPolygonStipple(mask);
        sink.EnableStipple(TqzvglStipple::Polygon, true);
    }
}

void TqzvglVectorEngine::HighlightOff(bool polygons)
{
    Sink().EnableStipple(TqzvglStipple::Line, false);
    if (polygons)
        Sink().EnableStipple(TqzvglStipple::Polygon, false);
}

void TqzvglVectorEngine::SelectIfInside(const TqzvglPrimativeAttrib &record, bool outside)
{
    // Outside the window nothing is added. The count grows only when AddUnique gives a
    // non-negative index.
    if (!outside && F_Selections.AddUnique(record.Attrib().Handle()) >= 0)
        ++F_SelectedCount;
}

template <typename TGeometry>
void TqzvglVectorEngine::DrawRecorded(const TqzvglPrimativeAttrib &record, bool polygons, TGeometry geometry)
{
    // The highlight is checked before the lighting is applied. The stipple is on only while
    // geometry draws, so it never reaches the next primitive.
    const bool highlighted = IsHighlighted(record.Owner());
    ApplyPrimitiveLighting(record);
    if (highlighted)
        HighlightOn(polygons);
    geometry(Sink());
    if (highlighted)
        HighlightOff(polygons);
}

void TqzvglVectorEngine::ReplayPrimitives()
{
    F_LinesDrawn = F_TextsDrawn = F_TrianglesDrawn = F_PointsDrawn = 0;
    SetView(F_CurrentView);
    // The tables stay held for the whole replay, so LayerForId may cache its lookups.
    const TqzvglHeldTables held(*this);
    F_LastLitRecord = nullptr;
    // The guard clears F_LastLitRecord however the replay ends, so a later replay or lighting call
    // never matches a pointer from this one.
    struct TDone {
        TqzvglVectorEngine &Engine;
        ~TDone() { Engine.F_LastLitRecord = nullptr; }
    } done{*this};
    Fire(OnStartRedraw);
    NormalizeSelectionWindow();
    // Text is replayed first, then lines, points and triangles, with a progress event after each
    // kind.
    for (const TqzvglTextPrimative &p : F_TextPrimitives)
        ReplayText(p);
    Fire(OnRedrawProgress);
    for (const TqzvglLinePrimative &p : F_LinePrimitives)
        ReplayLine(p);
    Fire(OnRedrawProgress);
    for (const TqzvglPointPrimative &p : F_PointPrimitives)
        ReplayPoint(p);
    Fire(OnRedrawProgress);
    for (const TqzvglTrianglePrimative &p : F_TrianglePrimitives)
        ReplayTriangle(p);
    Fire(OnRedrawProgress);
    Fire(OnEndRedraw);
}

bool TqzvglVectorEngine::UseQuickText(double height)
{
    if (!F_EnableQuickText)
        return false;
    const TqzvglRect r = GetCullRect();
    // Text whose height fits 50 or more times into the cull rectangle's height is drawn as its
    // outline box. For example, a 500-high view with 10-high text gives 50, so the box is drawn.
    return (r.YMax - r.YMin) / height >= 50;
}

bool TqzvglVectorEngine::IsSmallText(double height)
{
    const TqzvglRect r = GetCullRect();
    // Past 100 times, the text uses the small glyph sets. The ratio is taken as an absolute value,
    // unlike the quick-text test.
    return std::fabs((r.YMax - r.YMin) / height) > 100;
}

void TqzvglVectorEngine::ReplayText(const TqzvglTextPrimative &text)
{
    const TqzvglPrimativeAttrib &record = text.Attrib();
    if (IsLayerOff(record.Attrib().Layer()))
        return;
    const TqzvglVertexObject box[4] = {text.BoxCorner(0), text.BoxCorner(1), text.BoxCorner(2), text.BoxCorner(3)};
    if (CullCorners(box, 4))
        return;
    // In selection mode the text's box is only tested against the window. Nothing is drawn, and
    // the drawn-text count is not raised.
    if (F_OutputMode == TqzvglOutputMode::Selection) {
        bool outside = true;
        QuadOutsideRect(F_CrossingMode, outside, F_SelectionWindow, box[0], box[1], box[2], box[3]);
        SelectIfInside(record, outside);
        return;
    }
    DrawRecorded(record, true, [&](TqzvglRenderSink &sink) {
        const double height = record.Attrib().Height();
        if (UseQuickText(height)) {
            sink.Begin(TqzvglPrimitiveMode::Lines);
            for (int i = 0; i < 4; ++i) {
                EmitVertex(box[i]);
                EmitVertex(box[(i + 1) % 4]);
            }
            sink.End();
            return;
        }
        // The set of the text's face in the list its size now chooses, built when the text was
        // recorded at the other size; the first set of that list when none can be had.
        const bool small = IsSmallText(height);
        const int index = FindOrBuildGlyphSet(text.FontName(), small);
        const TqzvglTTFDataList &sets = small ? F_SmallGlyphSets : F_GlyphSets;
        sink.Text(text, *sets.Objects(index >= 0 ? index : 0));
        // The extents grow only for text drawn with glyphs. Quick-text boxes leave them as they
        // are.
        for (const TqzvglVertexObject &corner : box)
            GrowDrawingExtents(corner);
    });
    ++F_TextsDrawn;
}

void TqzvglVectorEngine::ReplayLine(const TqzvglLinePrimative &line)
{
    const TqzvglPrimativeAttrib &record = line.Attrib();
    if (IsLayerOff(record.Attrib().Layer()))
        return;
    if (CullLine(line.Start(), line.End()))
        return;
    // As with text, selection mode tests the segment's end points and draws nothing.
    if (F_OutputMode == TqzvglOutputMode::Selection) {
        bool outside = true;
        SegmentOutsideRect(F_CrossingMode, outside, F_SelectionWindow, line.Start().X(), line.Start().Y(),
                           line.Start().Z(), line.End().X(), line.End().Y(), line.End().Z());
        SelectIfInside(record, outside);
        return;
    }
    DrawRecorded(record, false, [&](TqzvglRenderSink &sink) {
        sink.Begin(TqzvglPrimitiveMode::Lines);
        EmitVertex(line.Start());
        EmitVertex(line.End());
        sink.End();
    });
    ++F_LinesDrawn;
}

void TqzvglVectorEngine::ReplayPoint(const TqzvglPointPrimative &point)
{
    const TqzvglPrimativeAttrib &record = point.Attrib();
    if (IsLayerOff(record.Attrib().Layer()))
        return;
    if (CullVertex(point.Vertex()))
        return;
    // Points get lighting but never the highlight stipple. They are drawn whatever the output mode
    // is.
    ApplyPrimitiveLighting(record);
    TqzvglRenderSink &sink = Sink();
    sink.Begin(TqzvglPrimitiveMode::Points);
    EmitVertex(point.Vertex());
    sink.End();
    ++F_PointsDrawn;
}

void TqzvglVectorEngine::ReplayTriangle(const TqzvglTrianglePrimative &triangle)
{
    const TqzvglPrimativeAttrib &record = triangle.Attrib();
    if (IsLayerOff(record.Attrib().Layer()))
        return;
    const TqzvglVertexObject corners[3] = {triangle.Corner(0), triangle.Corner(1), triangle.Corner(2)};
    // Triangles have no selection test, so every triangle that survives culling is drawn.
    if (CullCorners(corners, 3))
        return;
    DrawRecorded(record, true, [&](TqzvglRenderSink &sink) {
        sink.Begin(TqzvglPrimitiveMode::Triangles);
        for (int i = 0; i < 3; ++i) {
            // When the triangle has normals, each corner's normal is sent before its vertex, so
            // that normal belongs to that corner.
            if (triangle.HasNormals())
                EmitNormal(triangle.Normal(i));
            EmitVertex(corners[i]);
        }
        sink.End();
    });
    ++F_TrianglesDrawn;
}

// ---- canvas events ----

void TqzvglVectorEngine::ViewerClick()
{
    // The Viewer methods pass the current canvas to the user callback, which may be null after
    // detaching.
    if (OnViewerClick)
        OnViewerClick(F_Canvas);
}

void TqzvglVectorEngine::ViewerDblClick()
{
    if (OnViewerDblClick)
        OnViewerDblClick(F_Canvas);
}

void TqzvglVectorEngine::ViewerPaint()
{
    // A canvas that draws only inside its paint fires this there when it needs the picture: the
    // full redraw is made now. Any other canvas is shown its last frame again.
    if (!F_Canvas || !F_Canvas->DrawsInPaintOnly()) {
        RedrawViewer(false);
        return;
    }
    // F_InCanvasPaint is on only around this call, so DeferredToCanvasPaint lets the full redraw
    // through.
    F_InCanvasPaint = true;
    RedrawViewer(true);
    F_InCanvasPaint = false;
}

void TqzvglVectorEngine::ViewerResize(int width, int height)
{
    if (OnViewerResize)
        OnViewerResize(F_Canvas);
    // Sizes below 1 are raised to 1. The view is set again for the new aspect before the full
    // redraw.
    SetViewportAspect(0, 0, std::max(height, 1), std::max(width, 1));
    SetView(F_CurrentView);
    RedrawViewer(true);
}

void TqzvglVectorEngine::ViewerKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (OnViewerKeyDown)
        OnViewerKeyDown(F_Canvas, key, modifiers);
}

void TqzvglVectorEngine::ViewerKeyPress(QChar &key)
{
    if (OnViewerKeyPress)
        OnViewerKeyPress(F_Canvas, key);
}

void TqzvglVectorEngine::ViewerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (OnViewerMouseDown)
        OnViewerMouseDown(F_Canvas, button, modifiers, x, y);
    // The user callback runs first. A left press then picks a point unless F_SimpleMouseEvents is
    // set.
    if (!F_SimpleMouseEvents && button == Qt::LeftButton)
        FirePickPoint(F_Canvas, x, y);
}

void TqzvglVectorEngine::ViewerMouseMove(Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (OnViewerMouseMove)
        OnViewerMouseMove(F_Canvas, modifiers, x, y);
    if (F_SimpleMouseEvents)
        return;
    // A zoom window whose first corner is set takes the move ahead of rubber vectors. Crosshair
    // tracking runs in either case.
    if (F_ZoomWindow.FirstCornerSet())
        DrawZoomWindow(x, y);
    else if (F_VectorPickActive && F_VectorsDrawn)
        DrawRubberVectors(x, y);
    if (F_CrossHairTracking)
        MoveCrossHair(x, y);
}

void TqzvglVectorEngine::ViewerMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (OnViewerMouseUp)
        OnViewerMouseUp(F_Canvas, button, modifiers, x, y);
}

void TqzvglVectorEngine::ViewerMouseWheel(Qt::KeyboardModifiers modifiers, int delta, int x, int y, bool &handled)
{
    if (OnViewerMouseWheel)
        OnViewerMouseWheel(F_Canvas, modifiers, delta, x, y, handled);
}

} // namespace lumetra
