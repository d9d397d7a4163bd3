// One tube of the viewer: its shape, the settings that say how it is built and drawn, the
// geometry the handler builds from it and its 29 drawing attribute slots; the owning list of
// tubes; the component the main window works through; and the identification context.
#pragma once

#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/vertex.h"
#include "lumetra/tube/tubemesh.h"
#include "lumetra/tube/tubeshape.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace lumetra {

// Declared only; this header uses it by reference alone, so it needs no definition here.
class TqzvglVectorEngine;

// A custom cross-section: its points, and a drawing-exchange record nothing fills.
class TqzvglProfileObject {
public:
    TqzvglProfileObject();
    ~TqzvglProfileObject();
    // Not copyable because it owns its lists through unique_ptr; AssignFrom copies the points
    // instead.
    TqzvglProfileObject(const TqzvglProfileObject &) = delete;
    TqzvglProfileObject &operator=(const TqzvglProfileObject &) = delete;

    // Dereferences the owned list without a check, so F_Vertices must be set whenever this is
    // called.
    TqzvglVertexObjectList &Vertices() { return *F_Vertices; }
    const TqzvglVertexObjectList &Vertices() const { return *F_Vertices; }
    // There is no const overload, so the record can be reached only through a non-const profile.
    TQZV_DXFdata &DXFData() { return *F_DXFData; }

    void Clear();
    // Copies the points only.
    void AssignFrom(const TqzvglProfileObject &source);

private:
    // Held by unique_ptr, so the list goes with the profile and its address stays the same when
    // the profile is moved.
    std::unique_ptr<TqzvglVertexObjectList> F_Vertices;
    std::unique_ptr<TQZV_DXFdata> F_DXFData;
};

// The model box of the measuring pass, per axis.
struct TqzvglTubeExtent {
    // All three axes start at zero; the handler writes its own empty values over them before it
    // measures.
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// The size of F_Attribs; AttribSlot sends an index outside 0..28 to the last slot.
inline constexpr int kTubeAttribCount = 29;

// Each tube keeps its definition and its built geometry side by side; the handler rebuilds the
// built lists from the definition and then draws from them.
class TqzvglTubeData {
public:
    TqzvglTubeData();
    ~TqzvglTubeData();
    // Copying is done only by AssignFrom or AssignAllFrom, which choose what is taken over.
    TqzvglTubeData(const TqzvglTubeData &) = delete;
    TqzvglTubeData &operator=(const TqzvglTubeData &) = delete;

    // Built geometry.
    TqzvglVertexObjectList &Vertices() { return F_Vertices; }
    TqzvglVertexObjectList &VertexNormals() { return F_VertexNormals; }
    TqzvglVertexObjectList &FaceNormals() { return F_FaceNormals; }
    TqzvglVertexPointerList &VertexPointers() { return F_VertexPointers; }
    TqzvglVectorPointerList &VectorPointers() { return F_VectorPointers; }
    TqzvglTangentPointerList &TangentPointers() { return F_TangentPointers; }
    TqzvglProfilePointerList &ProfilePointers() { return F_ProfilePointers; }
    TqzvglFacePointerList &FacePointers() { return F_FacePointers; }
    TqzvglOutlineNodeList &OutlineNodes() { return F_OutlineNodes; }
    TqzvglNormalizedArcPointerList &NormalizedArcs() { return F_NormalizedArcs; }
    TqzvglArcEntityList &ArcEntities() { return F_ArcEntities; }
    // Marker lists 1 to 4; any other number gives the first.
    TqzvglIndexMarkerList &IndexMarkers(int n) { return F_IndexMarkers[MarkerSlot(n)]; }

    // Definition.
    TqzvglTubeShapeData &ShapeData() { return F_ShapeData; }
    const TqzvglTubeShapeData &ShapeData() const { return F_ShapeData; }
    TqzvglProfileObject &Profile() { return F_Profile; }
    TqzvglODModList &ODMods() { return F_ODMods; }
    TqzvglUnbendList &Unbends() { return F_Unbends; }
    TqzvglVertexObject &ModelCentre() { return F_ModelCentre; }
    TqzvglVertexObject &ReferencePoint() { return F_ReferencePoint; }

    // Facets defaults to 15 and ShadedFacets to 8; neither setter checks the value it is given.
    int Facets() const { return F_Facets; }
    void SetFacets(int v) { F_Facets = v; }
    int ShadedFacets() const { return F_ShadedFacets; }
    void SetShadedFacets(int v) { F_ShadedFacets = v; }
    int ArcStep() const { return F_ArcStep; }
    void SetArcStep(int v) { F_ArcStep = v; }
    int ShadedArcStep() const { return F_ShadedArcStep; }
    void SetShadedArcStep(int v) { F_ShadedArcStep = v; }
    int HighlightBend() const { return F_HighlightBend; }
    void SetHighlightBend(int v) { F_HighlightBend = v; }
    // Stored in a byte; the default is 3, the outline mode. The handler treats 0 to 2 as shaded,
    // so only those get faces and vertex normals.
    std::uint8_t RenderMode() const { return F_RenderMode; }
    void SetRenderShadedMesh() { F_RenderMode = 0; }
    void SetRenderShadedSmooth() { F_RenderMode = 1; }
    void SetRenderShadedFlat() { F_RenderMode = 2; }
    void SetRenderOutline() { F_RenderMode = 3; }
    void SetRenderWireMesh() { F_RenderMode = 4; }
    // By number, 0 to 4 as above; any other number leaves the mode as it is.
    void SetRenderMode(int mode)
    {
        // For example, SetRenderMode(2) selects flat shading, while SetRenderMode(5) or
        // SetRenderMode(-1) leaves the current mode as it is.
        if (mode >= 0 && mode <= 4)
            F_RenderMode = static_cast<std::uint8_t>(mode);
    }
    // When true, the handler builds and draws the solid form whatever the render mode says.
    bool CustomProfile() const { return F_CustomProfile; }
    void SetCustomProfile(bool v) { F_CustomProfile = v; }
    double SectionAngle() const { return F_SectionAngle; }
    void SetSectionAngle(double v) { F_SectionAngle = v; }
    double ProfileCopyTurn() const { return F_ProfileCopyTurn; }
    void SetProfileCopyTurn(double v) { F_ProfileCopyTurn = v; }
    // A tube that is not visible is neither regenerated nor drawn by the handler.
    bool Visible() const { return F_Visible; }
    void SetVisible(bool v) { F_Visible = v; }
    // With this set, regeneration makes the bend at ActivePoint true, but only while 0 <
    // ActivePoint < row count - 1.
    bool TruePointView() const { return F_TruePointView; }
    void SetTruePointView(bool v) { F_TruePointView = v; }
    int ActivePoint() const { return F_ActivePoint; }
    void SetActivePoint(int v) { F_ActivePoint = v; }
    int PointRowsBefore() const { return F_PointRowsBefore; }
    void SetPointRowsBefore(int v) { F_PointRowsBefore = v; }
    int PointRowsAfter() const { return F_PointRowsAfter; }
    void SetPointRowsAfter(int v) { F_PointRowsAfter = v; }
    bool PointMadeTrue() const { return F_PointMadeTrue; }
    void SetPointMadeTrue(bool v) { F_PointMadeTrue = v; }
    bool RotationView() const { return F_RotationView; }
    void SetRotationView(bool v) { F_RotationView = v; }
    // Regeneration makes ActiveBendRow true only while BendMadeTrue is false, so setting
    // BendMadeTrue stops a repeat.
    bool TrueBendView() const { return F_TrueBendView; }
    void SetTrueBendView(bool v) { F_TrueBendView = v; }
    int ActiveBendRow() const { return F_ActiveBendRow; }
    void SetActiveBendRow(int v) { F_ActiveBendRow = v; }
    int BendRowsBefore() const { return F_BendRowsBefore; }
    void SetBendRowsBefore(int v) { F_BendRowsBefore = v; }
    int BendRowsAfter() const { return F_BendRowsAfter; }
    void SetBendRowsAfter(int v) { F_BendRowsAfter = v; }
    bool BendMadeTrue() const { return F_BendMadeTrue; }
    void SetBendMadeTrue(bool v) { F_BendMadeTrue = v; }
    bool HiddenProfiles() const { return F_HiddenProfiles; }
    void SetHiddenProfiles(bool v) { F_HiddenProfiles = v; }
    bool ODModsEnabled() const { return F_ODModsEnabled; }
    void SetODModsEnabled(bool v) { F_ODModsEnabled = v; }
    // While true, AddPoint and AddPoints only widen the boxes and send nothing to the engine.
    // MeasureTube sets it and clears it again.
    bool Measuring() const { return F_Measuring; }
    void SetMeasuring(bool v) { F_Measuring = v; }
    // A box that is still empty holds 999999 as its minimum and -999999 as its maximum, so the
    // first point replaces both.
    TqzvglTubeExtent &ModelMin() { return F_ModelMin; }
    TqzvglTubeExtent &ModelMax() { return F_ModelMax; }
    TqzvglTubeExtent &ModelSize() { return F_ModelSize; }
    bool SquareSection() const { return F_SquareSection; }
    void SetSquareSection(bool v) { F_SquareSection = v; }
    double StartExtension() const { return F_StartExtension; }
    void SetStartExtension(double v) { F_StartExtension = v; }
    double EndExtension() const { return F_EndExtension; }
    void SetEndExtension(double v) { F_EndExtension = v; }
    // Both datum lines hold start and end indexes into Vertices, which BuildDatumLines fills in.
    TqzvglVectorPointer &DatumLineX() { return F_DatumLineX; }
    TqzvglVectorPointer &DatumLineY() { return F_DatumLineY; }
    TqzvglVertexObject &DatumPoint() { return F_DatumPoint; }
    // Each time BuildDatumLines runs, it replaces this value with 180 minus the value, wrapped
    // into 0..360. For example, 30 becomes 150 and then 30 again on the next run.
    double DatumAngle() const { return F_DatumAngle; }
    void SetDatumAngle(double v) { F_DatumAngle = v; }
    // A 1-based XYZ row; 0 or less keeps the DatumPoint as it already is.
    int DatumRow() const { return F_DatumRow; }
    void SetDatumRow(int v) { F_DatumRow = v; }
    // Filled only in rotation view, with two vertices that frame the model box.
    TqzvglVectorPointer &FrameVector() { return F_FrameVector; }
    // Slot 0..28; any other index gives slot 28, which no element uses.
    TqzvglEntityAttrib &Attribs(int i) { return F_Attribs[AttribSlot(i)]; }
    const TqzvglEntityAttrib &Attribs(int i) const { return F_Attribs[AttribSlot(i)]; }
    // Both default to -1; the list numbers a tube when it adds it, and the list's SetTubeNumber
    // gives it the tube number.
    int TubeIndex() const { return F_TubeIndex; }
    void SetTubeIndex(int v) { F_TubeIndex = v; }
    int TubeNumber() const { return F_TubeNumber; }
    void SetTubeNumber(int v) { F_TubeNumber = v; }
    bool OutlineLines() const { return F_OutlineLines; }
    void SetOutlineLines(bool v) { F_OutlineLines = v; }
    double ParallelExtension() const { return F_ParallelExtension; }
    void SetParallelExtension(double v) { F_ParallelExtension = v; }
    int ParallelFromTangent() const { return F_ParallelFromTangent; }
    void SetParallelFromTangent(int v) { F_ParallelFromTangent = v; }
    double IntersectionOffset() const { return F_IntersectionOffset; }
    void SetIntersectionOffset(double v) { F_IntersectionOffset = v; }
    double TangentOffset() const { return F_TangentOffset; }
    void SetTangentOffset(double v) { F_TangentOffset = v; }
    int ExtensionStyle() const { return F_ExtensionStyle; }
    void SetExtensionStyle(int v) { F_ExtensionStyle = v; }
    std::uint8_t TrueOrientation() const { return F_TrueOrientation; }
    void SetTrueOrientation(std::uint8_t v) { F_TrueOrientation = v; }
    TqzvglVertexObject &AxisOrigin() { return F_AxisOrigin; }
    TqzvglVertexObject &AxisX() { return F_AxisX; }
    TqzvglVertexObject &AxisY() { return F_AxisY; }
    TqzvglVertexObject &AxisZ() { return F_AxisZ; }
    const QString &LabelStart() const { return F_LabelStart; }
    void SetLabelStart(const QString &v) { F_LabelStart = v; }
    const QString &LabelBend() const { return F_LabelBend; }
    void SetLabelBend(const QString &v) { F_LabelBend = v; }
    const QString &LabelEnd() const { return F_LabelEnd; }
    void SetLabelEnd(const QString &v) { F_LabelEnd = v; }
    bool MarkedEdgesOnly() const { return F_MarkedEdgesOnly; }
    void SetMarkedEdgesOnly(bool v) { F_MarkedEdgesOnly = v; }
    double DepthOffset() const { return F_DepthOffset; }
    void SetDepthOffset(double v) { F_DepthOffset = v; }
    TqzvglVertexObject &CornerMin() { return F_CornerMin; }
    TqzvglVertexObject &CornerMax() { return F_CornerMax; }

    void Clear();
    // Empties every built geometry list; the start of every regeneration.
    void ClearGeometry();
    // Copies the definition (shape, settings, attribute slots, vertices and vector pointers,
    // labels); not the other built lists, the list position, nor the values read only while
    // extensions and point labels are drawn.
    void AssignFrom(const TqzvglTubeData &source);
    // Copies every built geometry list, then the definition.
    void AssignAllFrom(const TqzvglTubeData &source);
    // ReferencePoint := XYZ row Point (1-based) when it exists and Point is at most 255.
    void SetReferencePoint(int point);

private:
    // For example, 3 maps to slot 2, while 0 or 5 map to slot 0.
    static size_t MarkerSlot(int n) { return static_cast<size_t>(n >= 1 && n <= 4 ? n - 1 : 0); }
    // For example, -1 and 29 both map to slot 28, and 5 maps to slot 5.
    static size_t AttribSlot(int i) { return static_cast<size_t>(i >= 0 && i < kTubeAttribCount ? i : kTubeAttribCount - 1); }

    // The built lists, which ClearGeometry empties before each rebuild.
    TqzvglVertexObjectList F_Vertices;
    TqzvglVertexObjectList F_VertexNormals;
    TqzvglVertexObjectList F_FaceNormals;
    TqzvglVertexPointerList F_VertexPointers;
    TqzvglVectorPointerList F_VectorPointers;
    TqzvglTangentPointerList F_TangentPointers;
    TqzvglProfilePointerList F_ProfilePointers;
    TqzvglFacePointerList F_FacePointers;
    TqzvglOutlineNodeList F_OutlineNodes;
    TqzvglNormalizedArcPointerList F_NormalizedArcs;
    TqzvglArcEntityList F_ArcEntities;
    std::array<TqzvglIndexMarkerList, 4> F_IndexMarkers;
    // The definition, which AssignFrom copies.
    TqzvglTubeShapeData F_ShapeData;
    TqzvglProfileObject F_Profile;
    TqzvglODModList F_ODMods;
    TqzvglUnbendList F_Unbends;
    TqzvglVertexObject F_ModelCentre;
    TqzvglVertexObject F_ReferencePoint;
    int F_Facets = 15;
    int F_ShadedFacets = 8;
    int F_ArcStep = 7;
    int F_ShadedArcStep = 20;
    int F_HighlightBend = -1;
    std::uint8_t F_RenderMode = 3;
    int F_Carried1 = 1;
    std::uint16_t F_Carried2 = 3135;
    bool F_CustomProfile = false;
    double F_SectionAngle = 0;
    double F_ProfileCopyTurn = 0;
    double F_Carried3 = 1.0;
    bool F_Visible = true;
    bool F_TruePointView = false;
    int F_ActivePoint = 1;
    int F_PointRowsBefore = 1;
    int F_PointRowsAfter = 1;
    bool F_PointMadeTrue = false;
    bool F_RotationView = false;
    bool F_TrueBendView = false;
    int F_ActiveBendRow = 1;
    int F_BendRowsBefore = 1;
    int F_BendRowsAfter = 1;
    bool F_BendMadeTrue = false;
    QString F_Text1;
    QString F_Text2;
    bool F_HiddenProfiles = true;
    bool F_ODModsEnabled = true;
    bool F_Measuring = true;
    TqzvglTubeExtent F_ModelMin;
    TqzvglTubeExtent F_ModelMax;
    TqzvglTubeExtent F_ModelSize;
    bool F_SquareSection = false;
    std::uint8_t F_Carried4 = 2;
    double F_StartExtension = 0;
    double F_EndExtension = 0;
    TqzvglVectorPointer F_DatumLineX;
    TqzvglVectorPointer F_DatumLineY;
    TqzvglVertexObject F_DatumPoint;
    double F_DatumAngle = 0;
    int F_DatumRow = 1;
    TqzvglVectorPointer F_FrameVector;
    TqzvglVectorPointer F_CarriedVector;
    double F_Carried5 = 0;
    double F_Carried6 = 0;
    std::array<TqzvglEntityAttrib, kTubeAttribCount> F_Attribs;
    int F_TubeIndex = -1;
    int F_TubeNumber = -1;
    bool F_OutlineLines = true;
    double F_ParallelExtension = 0;
    int F_ParallelFromTangent = 0;
    double F_IntersectionOffset = 0;
    double F_TangentOffset = 0;
    int F_ExtensionStyle = 0;
    std::uint8_t F_TrueOrientation = 0;
    TqzvglVertexObject F_AxisOrigin;
    // The axis frame starts as the unit X, Y and Z vectors from the origin.
    TqzvglVertexObject F_AxisX{1, 0, 0};
    TqzvglVertexObject F_AxisY{0, 1, 0};
    TqzvglVertexObject F_AxisZ{0, 0, 1};
    int F_Carried7 = -1;
    QString F_LabelStart;
    QString F_LabelBend;
    QString F_LabelEnd;
    bool F_MarkedEdgesOnly = true;
    double F_DepthOffset = 0;
    TqzvglVertexObject F_CornerMin;
    TqzvglVertexObject F_CornerMax;
};

// Inherits privately, so the only way to add a tube is through Add or SetObjectCount, which number
// each new tube.
class TqzvglTubeDataList : private platform::TOwnedList<TqzvglTubeData> {
    using Base = platform::TOwnedList<TqzvglTubeData>;

public:
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;

    // Appends a cleared tube numbered with its 1-based position and the list's tube number.
    int Add();
    // Grows with Add, shrinks from the end; a negative count empties the list.
    void SetObjectCount(int value);
    void Clear();
    int TubeNumber() const { return F_TubeNumber; }
    // Stores N and gives it to every tube of the list.
    void SetTubeNumber(int n);

private:
    // Defaults to -1 until SetTubeNumber is called.
    int F_TubeNumber = -1;
};

// What the tube list forwards to its geometry handler; the handler implements it.
class TqzvglTubeHandlerBase {
public:
    // Requests reach the handler through these pure virtual members, so a replacement handler must
    // implement every one of them.
    virtual ~TqzvglTubeHandlerBase() = default;
    virtual void Clear() = 0;
    virtual void DrawTube(TqzvglTubeData &tube, TqzvglVectorEngine &engine) = 0;
    virtual void RegenerateTube(TqzvglTubeData &tube, TqzvglVectorEngine &engine) = 0;
    virtual void MakeBendTrue(TqzvglTubeData &tube, int point, int mode) = 0;
    virtual void RotateTube(TqzvglTubeData &tube, double a1, double a2, double a3, double px, double py, double pz) = 0;
    // The smallest and largest point drawn since the handler's last reset.
    virtual TqzvglVertexObject MinCorner() const = 0;
    virtual TqzvglVertexObject MaxCorner() const = 0;
};

// A QObject that owns both the tube list and the handler, and passes each request for tube N on to
// the handler.
class Tqzvgl3dTubeList : public QObject {
public:
    // The handler is the geometry handler the requests go to (the standard geometry handler when
    // none is given); after SetTubeHandler(nullptr) they do nothing.
    explicit Tqzvgl3dTubeList(QObject *owner = nullptr, std::unique_ptr<TqzvglTubeHandlerBase> handler = nullptr);
    ~Tqzvgl3dTubeList() override;

    // Dereferences the owned list without a check.
    TqzvglTubeDataList &Tubes() { return *F_Tubes; }
    // May be null after SetTubeHandler(nullptr); the list keeps ownership of the handler.
    TqzvglTubeHandlerBase *TubeHandler() { return F_TubeHandler.get(); }
    void SetTubeHandler(std::unique_ptr<TqzvglTubeHandlerBase> handler);
    int TubeNumber() const { return F_TubeNumber; }
    void SetTubeNumber(int n);
    void Clear();

    // Each request does nothing unless 0 <= N < the tube count.
    void DrawTube(int n, TqzvglVectorEngine &engine);
    void RegenerateTube(int n, TqzvglVectorEngine &engine);
    void MakeBendTrue(int n, int point);
    void RotateTube(int n, double a1, double a2, double a3, double px, double py, double pz);

private:
    TqzvglTubeData *Tube(int n);

    // Owned; both the list and the handler are destroyed with this object.
    std::unique_ptr<TqzvglTubeDataList> F_Tubes;
    std::unique_ptr<TqzvglTubeHandlerBase> F_TubeHandler;
    int F_TubeNumber = -1;
};

using TGetObjectEvt = std::function<QObject *(QObject *sender)>;
using TGetIntEvt = std::function<int(QObject *sender)>;
using TSetIntEvt = std::function<void(QObject *sender, int value)>;
using TCheckIntEvt = std::function<bool(QObject *sender, int value)>;

// The identification context the engine carries in its Data and the handler consults when it
// marks identified centreline segments.
class TqzvglTubeIdentifyData : public QObject {
public:
    // IdentifyMode starts at 0 and IdentifyTube at 1.
    explicit TqzvglTubeIdentifyData(QObject *owner = nullptr);

    int IdentifyMode() const { return F_IdentifyMode; }
    void SetIdentifyMode(int v) { F_IdentifyMode = v; }
    // Compared with a tube's TubeNumber.
    int IdentifyTube() const { return F_IdentifyTube; }
    void SetIdentifyTube(int v) { F_IdentifyTube = v; }
    void Clear();

    // The events' answers when assigned, else 1.
    int ActiveAuxView();
    int ActiveLine();

    // Each is a std::function; an empty one counts as not assigned.
    TGetObjectEvt OnGetCurrentTube, OnGetCurrentAuxView, OnGetCurrentTrueView, OnGetCurrentRotationView;
    TGetIntEvt OnGetActiveAuxView, OnGetActiveTrueView, OnGetActiveRotationView, OnGetActiveLine, OnGetActivePoint,
        OnGetActiveUnbend;
    TSetIntEvt OnSetActiveAuxView, OnSetActiveTrueView, OnSetActiveRotationView, OnSetActiveLine, OnSetActivePoint,
        OnSetActiveUnbend;
    TCheckIntEvt OnCheckTube, OnCheckAuxview, OnCheckTrueview, OnCheckRotationview, OnCheckLine, OnCheckPoint,
        OnCheckUnbend;

private:
    int F_IdentifyMode = 0;
    int F_IdentifyTube = 1;
};

} // namespace lumetra
