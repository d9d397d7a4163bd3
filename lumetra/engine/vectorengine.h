// The vector engine: owns the drawing tables, the retained primitives, the view and its history.
// Entities come in through the entity protocol (Begin / AddVertex / AddNormal / End by kind) and,
// by output mode, become retained primitives (screen), DXF entities or print objects; a redraw
// replays the primitives into a render sink. Runs headless: with no canvas it still collects,
// measures and replays, and every GL-side call goes to the sink only in screen output.
#pragma once

#include "lumetra/engine/arcframe.h"
#include "lumetra/engine/canvas.h"
#include "lumetra/engine/colors.h"
#include "lumetra/engine/dxfoutput.h"
#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/entityoutput.h"
#include "lumetra/engine/glyphsets.h"
#include "lumetra/engine/intersections.h"
#include "lumetra/engine/layers.h"
#include "lumetra/engine/linetypes.h"
#include "lumetra/engine/nullsink.h"
#include "lumetra/engine/primitives.h"
#include "lumetra/engine/printoutput.h"
#include "lumetra/engine/rendersink.h"
#include "lumetra/engine/rubbervectors.h"
#include "lumetra/engine/textstyles.h"
#include "lumetra/engine/viewmaths.h"
#include "lumetra/engine/viewvolume.h"
#include "lumetra/engine/zoomwindow.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <array>
#include <utility>
#include <vector>

namespace lumetra {

enum class TqzvglOutputMode { None = -1, Screen = 0, DXF = 1, Selection = 2, Print = 3 };

class TqzvglVectorEngine;
class TqzvglGlyphSource;
class TqzvglTextDefine;
class TqzvglTextDefineList;

using TqzvglEngineEvent = std::function<void(TqzvglVectorEngine &sender)>;
using TqzvglCanvasEvent = std::function<void(TqzvglCanvas *sender)>;
using TqzvglKeyEvent = std::function<void(TqzvglCanvas *sender, int &key, Qt::KeyboardModifiers modifiers)>;
using TqzvglKeyPressEvent = std::function<void(TqzvglCanvas *sender, QChar &key)>;
using TqzvglMouseEvent =
    std::function<void(TqzvglCanvas *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>;
using TqzvglMouseMoveEvent = std::function<void(TqzvglCanvas *sender, Qt::KeyboardModifiers modifiers, int x, int y)>;
using TqzvglMouseWheelEvent = std::function<void(TqzvglCanvas *sender, Qt::KeyboardModifiers modifiers, int delta,
                                                 int x, int y, bool &handled)>;
// A picked point: pixel (wX, wY) with Y counted from the bottom, world (oX, oY).
using TqzvglPickPointEvent = std::function<void(TqzvglCanvas *sender, int wX, int wY, double oX, double oY)>;

// Lighting recorded into primitives: 0 flat colour under light 1, 1 shaded under light 0.
inline constexpr int kLightingFlat = 0;
inline constexpr int kLightingShaded = 1;
// Bounds that keep any input from making a runaway number of primitives.
inline constexpr int kMaxArcPoints = 3600;
inline constexpr int kMaxDashPieces = 10000;

class TqzvglVectorEngine {
public:
    TqzvglVectorEngine();
    ~TqzvglVectorEngine();
    TqzvglVectorEngine(const TqzvglVectorEngine &) = delete;
    TqzvglVectorEngine &operator=(const TqzvglVectorEngine &) = delete;

    // ---- properties ----
    TqzvglOutputMode OutputMode() const { return F_OutputMode; }
    // Also zeroes EntityCount and SelectedCount.
    void SetOutputMode(TqzvglOutputMode v);
    int CurrentHandle() const { return F_CurrentHandle; }
    void SetCurrentHandle(int v) { F_CurrentHandle = v; }
    bool DXFIs3D() const { return F_DXFIs3D; }
    void SetDXFIs3D(bool v) { F_DXFIs3D = v; }
    QStringList &DXFFile() { return F_DXFFile; }
    bool CrossingMode() const { return F_CrossingMode; }
    void SetCrossingMode(bool v) { F_CrossingMode = v; }
    // While set, a full redraw does nothing, and entities, arcs, circles and texts drawn make no
    // primitives and write nothing to DXF or print output.
    bool SupressOutput() const { return F_SupressOutput; }
    void SetSupressOutput(bool v) { F_SupressOutput = v; }
    bool DisableCulling() const { return F_DisableCulling; }
    void SetDisableCulling(bool v) { F_DisableCulling = v; }
    bool DisableLineTypes() const { return F_DisableLineTypes; }
    void SetDisableLineTypes(bool v) { F_DisableLineTypes = v; }
    double PointSize() const { return F_PointSize; }
    void SetPointSize(double v) { F_PointSize = v; }
    int LightingIndex() const { return F_LightingIndex; }
    void SetLightingIndex(int v) { F_LightingIndex = v; }
    double LTScale() const { return F_LTScale; }
    void SetLTScale(double v) { F_LTScale = v; }
    int DistancePrecis() const { return F_DistancePrecis; }
    void SetDistancePrecis(int v) { F_DistancePrecis = v; }
    int AnglePrecis() const { return F_AnglePrecis; }
    void SetAnglePrecis(int v) { F_AnglePrecis = v; }
    bool EnableQuickText() const { return F_EnableQuickText; }
    void SetEnableQuickText(bool v) { F_EnableQuickText = v; }
    int CurrentLayer() const { return F_CurrentLayer; }
    void SetCurrentLayer(int v) { F_CurrentLayer = v; }
    int CurrentColor() const { return F_CurrentColor; }
    void SetCurrentColor(int v) { F_CurrentColor = v; }
    int CurrentLinetype() const { return F_CurrentLinetype; }
    void SetCurrentLinetype(int v) { F_CurrentLinetype = v; }
    int CurrentTextStyle() const { return F_CurrentTextStyle; }
    void SetCurrentTextStyle(int v) { F_CurrentTextStyle = v; }
    TqzvglCanvas *CanvasControl() const { return F_Canvas; }
    // Hooks the canvas's events (replacing its handlers) and hands its context to the glyph
    // sets; null detaches. A canvas attached before is unhooked first.
    void SetCanvasControl(TqzvglCanvas *canvas);
    bool AllowCrossing() const { return F_AllowCrossing; }
    void SetAllowCrossing(bool v) { F_AllowCrossing = v; }
    bool ShowPhantomTraces() const { return F_ShowPhantomTraces; }
    void SetShowPhantomTraces(bool v) { F_ShowPhantomTraces = v; }
    // The crosshair, aperture and pen colours the canvas's marks are drawn with; a change shows
    // at once.
    int CrossHairSize() const { return F_CrossHairSize; }
    void SetCrossHairSize(int v) { SetMarkProperty(F_CrossHairSize, v); }
    int ApertureSize() const { return F_ApertureSize; }
    void SetApertureSize(int v) { SetMarkProperty(F_ApertureSize, v); }
    int CrossHairColor() const { return F_CrossHairColor; }
    void SetCrossHairColor(int v) { SetMarkProperty(F_CrossHairColor, v); }
    int VectorColor() const { return F_VectorColor; }
    void SetVectorColor(int v) { SetMarkProperty(F_VectorColor, v); }
    int WindowColor() const { return F_WindowColor; }
    void SetWindowColor(int v) { SetMarkProperty(F_WindowColor, v); }
    double MarginAllowance() const { return F_MarginAllowance; }
    void SetMarginAllowance(double v) { F_MarginAllowance = v; }
    // $00BBGGRR built from and split into the three components.
    int BackColor() const;
    void SetBackColor(int color);
    float BackColorRed() const { return F_BackColorRed; }
    float BackColorGreen() const { return F_BackColorGreen; }
    float BackColorBlue() const { return F_BackColorBlue; }
    float BackColorAlpha() const { return F_BackColorAlpha; }
    void SetBackColorAlpha(float v) { F_BackColorAlpha = v; }
    int MaxPreviousViews() const { return F_MaxPreviousViews; }
    void SetMaxPreviousViews(int v) { F_MaxPreviousViews = v; }
    QObject *Data() const { return F_Data; }
    void SetData(QObject *v) { F_Data = v; }
    bool EnablePolylines() const { return F_EnablePolylines; }
    void SetEnablePolylines(bool v) { F_EnablePolylines = v; }
    // True: the canvas's mouse events are only passed on (no picking, crosshair or rubber band);
    // a crosshair on show goes.
    bool SimpleMouseEvents() const { return F_SimpleMouseEvents; }
    void SetSimpleMouseEvents(bool v);

    // ---- events ----
    TqzvglEngineEvent OnStartRedraw, OnRedrawProgress, OnEndRedraw;
    TqzvglCanvasEvent OnViewerClick, OnViewerDblClick, OnViewerResize;
    TqzvglKeyEvent OnViewerKeyDown;
    TqzvglKeyPressEvent OnViewerKeyPress;
    TqzvglMouseEvent OnViewerMouseDown, OnViewerMouseUp;
    TqzvglMouseMoveEvent OnViewerMouseMove;
    TqzvglPickPointEvent OnViewerPickPoint;
    TqzvglMouseWheelEvent OnViewerMouseWheel;

    // ---- tables and retained state ----
    TqzvglLayerControlList &Layers() { return F_Layers; }
    TqzvglTextStyleList &TextStyles() { return F_TextStyles; }
    TqzvglColorsList &Colors() { return F_Colors; }
    TqzvglLineTypeList &LineTypes() { return F_LineTypes; }
    TqzvglEntityHandleList &EntityHandles() { return F_EntityHandles; }
    TqzvglSelectionList &Selections() { return F_Selections; }
    TqzvglSelectionList &Selections2() { return F_Selections2; }
    TqzvglTTFDataList &GlyphSets() { return F_GlyphSets; }
    TqzvglTTFDataList &SmallGlyphSets() { return F_SmallGlyphSets; }
    const TqzvglLinePrimativeList &LinePrimitives() const { return F_LinePrimitives; }
    const TqzvglTrianglePrimativeList &TrianglePrimitives() const { return F_TrianglePrimitives; }
    TqzvglTextPrimativeList &TextPrimitives() { return F_TextPrimitives; }
    const TqzvglPointPrimativeList &PointPrimitives() const { return F_PointPrimitives; }
    const TqzvglObjectSnapList &ObjectSnaps() const { return F_ObjectSnaps; }
    const TqzvglLightDefine &Material() const { return F_Material; }
    const TqzvglEntityAttrib &EntityAttrib() const { return F_EntityAttrib; }
    const std::vector<TqzvglVertexObject> &EntityVertices() const { return F_EntityVertices; }
    const std::vector<TqzvglVertexObject> &EntityNormals() const { return F_EntityNormals; }
    bool EntityHasNormals() const { return F_EntityHasNormals; }
    // Left, top, right, bottom of the selection pass.
    TqzvglRect &SelectionWindow() { return F_SelectionWindow; }
    int EntityCount() const { return F_EntityCount; }
    int SelectedCount() const { return F_SelectedCount; }
    int LinesDrawn() const { return F_LinesDrawn; }
    int TextsDrawn() const { return F_TextsDrawn; }
    int TrianglesDrawn() const { return F_TrianglesDrawn; }
    int PointsDrawn() const { return F_PointsDrawn; }
    const TqzvglVertexObject &ExtentsMax() const { return F_ExtentsMax; }
    const TqzvglVertexObject &ExtentsMin() const { return F_ExtentsMin; }
    TqzvglViewVolume &CurrentView() { return F_CurrentView; }
    TqzvglViewVolumeList &PreviousViews() { return F_PreviousViews; }
    const TqzvglLightColors &Light0() const { return F_Light0; }
    const TqzvglLightColors &Light1() const { return F_Light1; }
    bool PickInProgress() const { return F_PickInProgress; }
    void SetPickInProgress(bool v) { F_PickInProgress = v; }

    // ---- seams ----
    // Where screen output goes (not owned; null: the engine's null sink).
    void SetRenderSink(TqzvglRenderSink *sink) { F_Sink = sink; }
    // Where DXF and print output go (not owned; null: nothing is written). By default the
    // engine's own DXF writer (into DXFFile) and its Printer.
    void SetDXFOutput(TqzvglEntityOutput *output) { F_DXFOutput = output; }
    void SetPrintOutput(TqzvglEntityOutput *output) { F_PrintOutput = output; }
    // Pixel size of the whole screen (the culling rectangle covers that much around the view).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return F_ScreenWidth; }
    int ScreenHeight() const { return F_ScreenHeight; }

    // ---- life ----
    void Clear();
    // The canvas is ready: lights and initial GL state into the sink, crosshair tracking on.
    void Loaded();
    void InitializeGL();
    void SetDefaultLights();
    void ApplyLights();
    void UseLightingIndex0();
    void UseLightingIndex1();
    void SetShadeModel(int model);
    QString FormatDistance(double value) const;
    static int InchesToPoints(double value);
    static int MillimetresToPoints(double value);

    // ---- redraw ----
    void Redraw(bool full);
    // A full redraw clears, replays and finishes the frame (nothing at all while SupressOutput);
    // either way the frame is presented.
    void RedrawViewer(bool full);
    void ReplayPrimitives();
    void ResetDrawingExtents();
    // Widens the extents by a finite point (others are passed over).
    void GrowDrawingExtents(const TqzvglVertexObject &v);
    void EmitVertex(const TqzvglVertexObject &v)
    {
        if (v.IsFinite())
            GrowFiniteExtents(v);
        Sink().Vertex(v);
    }
    void EmitVertexXYZ(double x, double y, double z) { EmitVertex(TqzvglVertexObject(x, y, z)); }
    void EmitNormal(const TqzvglVertexObject &n);

    // ---- entity protocol ----
    void BeginEntity(const TqzvglEntityAttrib &attrib, TqzvglEntityKind kind);
    void BeginEntityAttrib(const TqzvglEntityAttrib &attrib);
    void AddVertex(const TqzvglVertexObject &v)
    {
        F_EntityVertices.push_back(v);
        if (v.IsFinite())
            GrowFiniteExtents(v);
        else
            F_EntityFinite = false;
    }
    void AddVertexXYZ(double x, double y, double z) { AddVertex(TqzvglVertexObject(x, y, z)); }
    // AddVertex for each, and AddNormal for each.
    void AddVertices(const TqzvglVertexObject *vertices, int count);
    void AddNormals(const TqzvglVertexObject *normals, int count);
    void AddNormal(const TqzvglVertexObject &n)
    {
        F_EntityHasNormals = true;
        F_EntityNormals.push_back(n);
        if (!n.IsFinite())
            F_EntityFinite = false;
    }
    void EndEntity();
    void ResetEntity();
    void RotateEntity(double a1, double a2, double a3, double px, double py, double pz);
    void ClearPrimitives();
    // Held around a run of drawing in which the layer and line-type tables do not change (a
    // tube's draw, a replay): a layer or line type is then looked up by its id once and kept
    // until the last hold is released. The engine lets go itself whenever it fires an event.
    void HoldTables();
    void ReleaseTables();
    void ApplyEntityColor(const TqzvglEntityAttrib &attrib, bool uniform);
    void SetMaterialColor(int aci);
    void SetUniformColor(int aci);

    // ---- culling (true: outside, skip it) ----
    TqzvglRect GetCullRect();
    bool CullVertex(const TqzvglVertexObject &v);
    bool CullLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2);
    // Outside only when every corner lies beyond the same edge of the culling rectangle.
    bool CullCorners(const TqzvglVertexObject *corners, int count);

    // ---- arcs, circles, dashes ----
    int ArcSegmentCount(double radius);
    void DrawCircle(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib);
    void DrawArc(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib);
    void DrawScreenArc(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib);
    // The arc laid out as the screen draws it, solid or dashed: with a target, unculled, as its
    // lines and dots; without one, as screen primitives.
    void LayOutArc(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib, TqzvglEntityOutput *target);
    void AddLinePrimitive(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglEntityAttrib &attrib);
    // Index into LineTypes, or -1 for the default (solid) line type.
    int ResolveLineType(const TqzvglEntityAttrib &attrib) const;

    // ---- view, zoom, pan, pick ----
    const TqzvglViewMaths &ViewMaths() const { return F_ViewMaths; }
    // Window fit, margin and projection of the view; a view that would not be finite is put back
    // to the last good one.
    void SetView(TqzvglViewVolume &view);
    void SetViewportAspect(int x, int y, int height, int width);
    bool ScreenToWorld(int x, int y, double &wx, double &wy, bool skip = false) const;
    // Pixel Y counted from the top of the canvas.
    bool WorldToScreen(int &x, int &y, double wx, double wy, bool skip = false) const;
    static void PointDelta(int &dx, int &dy, int x1, int y1, int x2, int y2);
    void ZoomByFactor(double factor);
    void ZoomExtents();
    void MeasureDrawingExtents(TqzvglViewVolume &view);
    void FirePickPoint(TqzvglCanvas *sender, int x, int y);
    // Canvas client height used for pixel Y from the top (the canvas's own when attached).
    int CanvasHeight() const;

    // ---- zoom window ----
    const TqzvglZoomWindow &ZoomWindow() const { return F_ZoomWindow; }
    void StartZoomWindow();
    void SetWindowFirstCorner(double wx, double wy);
    void WindowFirstCornerAt(int x, int y);
    bool DrawZoomWindow(int x, int y);
    void SetWindowSecondCorner(double wx, double wy);
    void WindowSecondCornerAt(int x, int y);

    // ---- interactive modes, crosshair and rubber vectors (interactive.cpp) ----
    // The marks are kept here as state; the canvas's overlay paints them (nothing is drawn into
    // the frame, so erasing a mark is dropping it).
    TqzvglInteractiveMode InteractiveMode() const { return F_InteractiveMode; }
    // Ends whatever interactive mode is on, dropping its band or rubber vectors and the
    // crosshair, and puts the crosshair, crossing and pick state back.
    void CancelInteractive();
    // The crosshair follows the mouse while tracking, and is drawn only where the canvas hides
    // its cursor.
    bool CrossHairTracking() const { return F_CrossHairTracking; }
    bool CrossHairDrawn() const { return F_CrossHairDrawn; }
    int CrossHairX() const { return F_CrossHairX; }
    int CrossHairY() const { return F_CrossHairY; }
    bool CrossHairLinesShown() const { return F_CrossHairLinesShown; }
    void MoveCrossHair(int x, int y);
    void EraseCrossHair();
    // Enters mode 2 (a line from the pixel (x, y) to the mouse) or mode 4 (PhantomSource dragged
    // from (x, y) after the mouse) and draws it for the first time; any other mode does nothing.
    // An interactive mode already on is cancelled first. Nothing in the viewer enters them.
    void StartRubberVectors(TqzvglInteractiveMode mode, int x, int y);
    // The rubber vectors to the mouse at (x, y): mode 2 a line from the vector start to the end
    // pixel, mode 4 the moved copy of PhantomSource (with traces when ShowPhantomTraces); the
    // end pixel is (x, y) moved by half the aperture in both directions.
    void DrawRubberVectors(int x, int y);
    void EraseRubberVectors();
    bool VectorPickActive() const { return F_VectorPickActive; }
    bool VectorsDrawn() const { return F_VectorsDrawn; }
    int VectorStartX() const { return F_VectorStartX; }
    int VectorStartY() const { return F_VectorStartY; }
    int VectorEndX() const { return F_VectorEndX; }
    int VectorEndY() const { return F_VectorEndY; }
    // Degrees, counter-clockwise, by which the dragged copy of the phantom vectors is turned.
    double PhantomAngle() const { return F_PhantomAngle; }
    void SetPhantomAngle(double degrees) { F_PhantomAngle = degrees; }
    // The vectors to drag, the copy drawn last and the scratch copy.
    TqzvglPhantomVectorList &PhantomSource() { return F_PhantomSource; }
    const TqzvglPhantomVectorList &PhantomDrawn() const { return F_PhantomDrawn; }
    const TqzvglPhantomVectorList &PhantomWork() const { return F_PhantomWork; }
    // kPhantomWorldToPixels: the pixels of every vector from its world points (Y from the top);
    // kPhantomPixelsToWorld: the world points from the pixels. Any other direction does nothing.
    void ProjectPhantomVectors(TqzvglPhantomVectorList &list, int direction) const;
    // The rubber vectors drawn now, in window pixels.
    const std::vector<TqzvglPixelLine> &RubberLines() const { return F_RubberLines; }

    // ---- text output (textoutput.cpp) ----
    // Where glyph sets take their glyphs (not owned). Without one no glyph set can be had, and
    // text computes its box but draws nothing.
    void SetGlyphSource(TqzvglGlyphSource *source) { F_GlyphSource = source; }
    TqzvglGlyphSource *GlyphSource() const { return F_GlyphSource; }
    // Index into SmallGlyphSets (outline) or GlyphSets of the set for the face, built on first
    // demand; -1 when there is no glyph source or the face gives no usable glyphs.
    int FindOrBuildGlyphSet(const QString &fontName, bool outline);
    // Takes the set's metrics from the glyph source and measures its glyph extents.
    bool BuildGlyphLists(TqzvglTTFData *set);
    // Width in drawing units of text at height (characters from code 128 up add nothing).
    static double TextWidth(const TqzvglTTFData *set, const QString &text, double height);
    // Places text by justification and rotation and, by output mode, records a text primitive,
    // writes a DXF TEXT or prints it; the text box widens the drawing extents in every mode.
    void DrawText(const TqzvglTTFData *set, const QString &text, double x, double y, double z, double rotation,
                  double x2, double y2, double z2, double margin, int justification, bool frameOnly, bool boxed,
                  const TqzvglEntityAttrib &attrib);
    void TextDefineBox(const TqzvglTextDefine *define, TqzvglViewVolume *view);
    void TextDefineListBox(TqzvglTextDefineList *list, TqzvglViewVolume *view);
    void DrawTextDefine(const TqzvglTextDefine *define, TqzvglViewVolume *view);
    void DrawTextDefineList(TqzvglTextDefineList *list, TqzvglViewVolume *view);

    // ---- DXF output (dxfoutput.cpp): the file-level writers, each into target (null: nothing) ----
    TqzvglDXFWriter &DXFWriter() { return F_DXFWriter; }
    void WriteDXFHeader(QStringList *target);
    void WriteDXFLineTypeTable(QStringList *target);
    void WriteDXFLayerTable(QStringList *target);
    void WriteDXFStyleTable(QStringList *target);
    void WriteDXFViewTable(QStringList *target);
    void WriteDXFEnd(QStringList *target);

    // ---- print output: the page, units, offsets and scale of OutputMode Print ----
    TqzvglPrintOutput &Printer() { return F_Printer; }

    // ---- the canvas's events (called through the hooks, or directly by a front end) ----
    void ViewerClick();
    void ViewerDblClick();
    void ViewerPaint();
    void ViewerResize(int width, int height);
    void ViewerKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    void ViewerKeyPress(QChar &key);
    void ViewerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void ViewerMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void ViewerMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void ViewerMouseWheel(Qt::KeyboardModifiers modifiers, int delta, int x, int y, bool &handled);

private:
    TqzvglRenderSink &Sink() { return F_OutputMode == TqzvglOutputMode::Screen && F_Sink ? *F_Sink : F_NullSink; }
    void GrowFiniteExtents(const TqzvglVertexObject &v)
    {
        F_ExtentsMax.SetXYZ(std::max(v.X(), F_ExtentsMax.X()), std::max(v.Y(), F_ExtentsMax.Y()),
                            std::max(v.Z(), F_ExtentsMax.Z()));
        F_ExtentsMin.SetXYZ(std::min(v.X(), F_ExtentsMin.X()), std::min(v.Y(), F_ExtentsMin.Y()),
                            std::min(v.Z(), F_ExtentsMin.Z()));
    }
    TqzvglEntityOutput *ModeOutput() const;
    void DetachCanvas();
    // A full redraw on a canvas that draws only inside its paint asks it for a frame instead
    // (true); the replay then runs from its paint.
    bool DeferredToCanvasPaint();
    const TqzvglLayerControl *LayerForId(int id);
    bool IsLayerOff(int layerId) { return LayerForId(layerId)->Off(); }
    bool IsHighlighted(const void *owner) const;
    void ApplyPrimitiveLighting(const TqzvglPrimativeAttrib &record);
    void ApplyMaterial();
    // The colour of an ACI number as the colour table gives it (colour 7 after the background).
    const TqzvglColor3 &AciColor(int aci);
    void RecordPrimitiveAttrib(TqzvglPrimativeAttrib &record, const TqzvglEntityAttrib &attrib);
    // The record that the primitives made from one attribute in one go share: made, and kept in
    // the store, when the first of them is recorded.
    struct TRecordSource {
        const TqzvglEntityAttrib &Attrib;
        const TqzvglPrimativeAttrib *Record = nullptr;
    };
    const TqzvglPrimativeAttrib *SharedRecord(TRecordSource &source);
    // A line type's segment lengths, scaled, and their total.
    struct TDashPattern {
        std::vector<double> Lengths;
        double Total = 0;
    };
    void ReadDashPattern(int lineType, TDashPattern &pattern) const;
    // The pattern of the entity being drawn, read once for it.
    const TDashPattern &EntityPattern();
    const void *CurrentOwner() const;
    void Fire(const TqzvglEngineEvent &event);
    void NormalizeSelectionWindow();
    void ReplayText(const TqzvglTextPrimative &text);
    void ReplayLine(const TqzvglLinePrimative &line);
    void ReplayPoint(const TqzvglPointPrimative &point);
    void ReplayTriangle(const TqzvglTrianglePrimative &triangle);
    // Lighting, highlight stipples around the geometry, and the geometry itself.
    template <typename TGeometry>
    void DrawRecorded(const TqzvglPrimativeAttrib &record, bool polygons, TGeometry geometry);
    void SelectIfInside(const TqzvglPrimativeAttrib &record, bool outside);
    void HighlightOn(bool polygons);
    void HighlightOff(bool polygons);
    bool UseQuickText(double height);
    // A property the canvas's marks are drawn with: stored, and the canvas told.
    void SetMarkProperty(int &field, int value);
    void MarksChanged();
    // The glyph set for a text attribute: its style's face, outline glyphs for small text; null
    // when the style or a usable set is missing.
    TqzvglTTFData *GlyphSetForText(const TqzvglEntityAttrib &attrib);
    // A closed frame (kind 40) through four corners turned about the pivot by the rotation.
    void DrawTextFrame(const TqzvglEntityAttrib &attrib, const TqzvglVertexObject (&corners)[4], double rotation,
                       const TqzvglVertexObject &pivot);
    // The run of points in ArcPoints (emptied after) and a dot of an arc: screen primitives, or
    // lines and points of the target.
    // The frame of an arc. The frame is worked out from the arc's pivot, centre, start and end
    // points and radius alone: an arc with the same ones as the arc before (the two halves of a
    // profile) takes that arc's frame and the points it left.
    const TqzvglArcFrame &ArcFrameFor(TqzvglArcParams &arc);
    void ArcRun(TRecordSource &source, TqzvglEntityOutput *target);
    void ArcDot(const TqzvglVertexObject &v, TRecordSource &source, TqzvglEntityOutput *target);
    bool IsSmallText(double height);

    void DrawCurrentEntity();
    void DrawPoints();
    void DrawLines();
    void DrawPolyline();
    void DrawClosedPolyline();
    void DrawTriangles();
    void DrawPolylineEntity();
    void DrawLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2);
    void AddPointCross(const TqzvglVertexObject &v, TRecordSource &source);
    void AddTrianglePrimitive(const TqzvglVertexObject *corners, const TqzvglVertexObject *normals,
                              TRecordSource &source);
    void AddLineRecord(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, TRecordSource &source);
    void AddPointRecord(const TqzvglVertexObject &v, TRecordSource &source);
    void AddRunOfLines(const std::vector<TqzvglVertexObject> &points, TRecordSource &source);
    // A screen line, solid or dashed by the pattern (solid for a pattern of no length).
    void AddDashedLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, TRecordSource &source,
                       const TDashPattern &pattern);
    // The entity's line, solid or dashed by its line type.
    void AddEntityLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2);
    int ResolveLineTypeNow(const TqzvglEntityAttrib &attrib) const;

    TqzvglOutputMode F_OutputMode = TqzvglOutputMode::None;
    int F_CurrentHandle = -1;
    bool F_DXFIs3D = false;
    QStringList F_DXFFile;
    bool F_CrossingMode = false;
    bool F_SupressOutput = false;
    bool F_DisableCulling = false;
    bool F_DisableLineTypes = false;
    double F_PointSize = 0;
    int F_LightingIndex = 0;
    double F_LTScale = 1.0;
    int F_DistancePrecis = 3;
    int F_AnglePrecis = 1;
    bool F_EnableQuickText = false;
    int F_CurrentLayer = -1;
    int F_CurrentColor = kColorByLayer;
    int F_CurrentLinetype = 0;
    int F_CurrentTextStyle = 0;
    TqzvglCanvas *F_Canvas = nullptr;
    bool F_AllowCrossing = true;
    bool F_ShowPhantomTraces = false;
    int F_CrossHairSize = 1600;
    int F_ApertureSize = 10;
    int F_CrossHairColor = kWhiteColorValue;
    int F_VectorColor = kWhiteColorValue;
    int F_WindowColor = kWhiteColorValue;
    double F_MarginAllowance = 1.0;
    float F_BackColorRed = 0;
    float F_BackColorGreen = 0;
    float F_BackColorBlue = 0;
    float F_BackColorAlpha = 0;
    int F_MaxPreviousViews = 10;
    QObject *F_Data = nullptr;
    bool F_EnablePolylines = true;
    bool F_SimpleMouseEvents = false;

    TqzvglEntityAttrib F_EntityAttrib;
    std::vector<TqzvglVertexObject> F_EntityVertices;
    std::vector<TqzvglVertexObject> F_EntityNormals;
    bool F_EntityHasNormals = false;
    bool F_EntityFinite = true;
    std::vector<TqzvglVertexObject> F_ArcPoints;
    TqzvglLightDefine F_Material;
    TqzvglLightDefine F_ColorScratch;
    TqzvglColor4 F_MaterialBaseColor{0, 0, 0, 1};
    TqzvglColor3 F_LastRgb{0, 0, 0};
    std::array<TqzvglColor3, 256> F_AciTable{};
    std::array<bool, 256> F_AciKnown{};
    TqzvglLayerControlList F_Layers;
    TqzvglTextStyleList F_TextStyles;
    TqzvglColorsList F_Colors;
    TqzvglLineTypeList F_LineTypes;
    TqzvglEntityHandleList F_EntityHandles;
    TqzvglSelectionList F_Selections;
    TqzvglSelectionList F_Selections2;
    TqzvglRect F_SelectionWindow;
    int F_EntityCount = 0;
    int F_SelectedCount = 0;
    TqzvglTTFDataList F_GlyphSets;
    TqzvglTTFDataList F_SmallGlyphSets;
    TqzvglVertexObject F_ExtentsMax;
    TqzvglVertexObject F_ExtentsMin;
    struct TArcFrameMemo {
        std::array<TqzvglVertexObject, 4> In; // pivot, centre, start point, end point
        double Radius = 0;
        std::array<TqzvglVertexObject, 3> Out; // centre, start point, end point after
        std::optional<TqzvglArcFrame> Frame;
    };
    TArcFrameMemo F_ArcFrameMemo;
    TqzvglPrimativeAttribStore F_PrimitiveRecords;
    TqzvglPrimativeAttrib F_RecordScratch;
    // While an entity is drawn: its record source and its dash pattern.
    TRecordSource *F_EntitySource = nullptr;
    TDashPattern F_EntityPattern;
    bool F_EntityPatternRead = false;
    TDashPattern F_CallPattern;
    TqzvglLinePrimativeList F_LinePrimitives;
    TqzvglTrianglePrimativeList F_TrianglePrimitives;
    TqzvglTextPrimativeList F_TextPrimitives;
    TqzvglPointPrimativeList F_PointPrimitives;
    int F_LinesDrawn = 0;
    int F_TextsDrawn = 0;
    int F_TrianglesDrawn = 0;
    int F_PointsDrawn = 0;
    TqzvglObjectSnapList F_ObjectSnaps;
    TqzvglViewVolume F_CurrentView;
    TqzvglViewVolume F_LastGoodView;
    TqzvglViewVolumeList F_PreviousViews;
    TqzvglViewMaths F_ViewMaths;
    TqzvglLightColors F_Light0;
    TqzvglLightColors F_Light1;

    TqzvglZoomWindow F_ZoomWindow;
    bool F_PickInProgress = false;
    bool F_InCanvasPaint = false;

    // Interactive state: the mode, the crosshair, the rubber vectors.
    TqzvglInteractiveMode F_InteractiveMode = TqzvglInteractiveMode::None;
    bool F_CrossHairTracking = false;
    bool F_CrossHairDrawn = false;
    bool F_CrossHairLinesShown = true;
    int F_CrossHairX = 0;
    int F_CrossHairY = 0;
    bool F_VectorPickActive = false;
    bool F_VectorsDrawn = false;
    int F_VectorStartX = 0;
    int F_VectorStartY = 0;
    int F_VectorEndX = 0;
    int F_VectorEndY = 0;
    double F_PhantomAngle = 0;
    TqzvglPhantomVectorList F_PhantomSource;
    TqzvglPhantomVectorList F_PhantomDrawn;
    TqzvglPhantomVectorList F_PhantomWork;
    std::vector<TqzvglPixelLine> F_RubberLines;

    TqzvglRenderSink *F_Sink = nullptr;
    TqzvglNullSink F_NullSink;
    // The engine's own DXF writer (into DXFFile) and print output, in place until replaced.
    TqzvglDXFWriter F_DXFWriter{*this, &F_DXFFile};
    TqzvglPrintOutput F_Printer{*this};
    TqzvglEntityOutput *F_DXFOutput = &F_DXFWriter;
    TqzvglEntityOutput *F_PrintOutput = &F_Printer;
    TqzvglGlyphSource *F_GlyphSource = nullptr;
    int F_ScreenWidth = 1920;
    int F_ScreenHeight = 1080;

    // Culling rectangle, kept while the projection, screen size and view centre stay.
    TqzvglRect F_CullRect;
    bool F_CullRectValid = false;
    double F_CullCentreX = 0;
    double F_CullCentreY = 0;
    // Lookups kept while the tables are held: layer id -> layer, and (line type id, layer id)
    // -> line type index.
    int F_TablesHeld = 0;
    mutable std::vector<std::pair<int, const TqzvglLayerControl *>> F_LayerCache;
    mutable std::vector<std::array<int, 3>> F_LineTypeCache;
    void ForgetTableLookups();
    // During a replay: the record whose lighting was applied last (null outside a replay).
    const TqzvglPrimativeAttrib *F_LastLitRecord = nullptr;
};

// Holds an engine's tables while it lives (HoldTables, then ReleaseTables also on an exception).
class TqzvglHeldTables {
public:
    explicit TqzvglHeldTables(TqzvglVectorEngine &engine) : F_Engine(engine) { engine.HoldTables(); }
    ~TqzvglHeldTables() { F_Engine.ReleaseTables(); }
    TqzvglHeldTables(const TqzvglHeldTables &) = delete;
    TqzvglHeldTables &operator=(const TqzvglHeldTables &) = delete;

private:
    TqzvglVectorEngine &F_Engine;
};

} // namespace lumetra
