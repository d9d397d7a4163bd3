/*
 * Holds a tube's model and the lists that own tubes. Clear first drops the built geometry through
 * ClearGeometry and then restores each setting to its default. AssignFrom copies the shape and
 * settings but only the vertices and vector pointers of the geometry, and AssignAllFrom adds the
 * other geometry lists and index markers. TqzvglTubeDataList stamps each added tube with its
 * position and the list's tube number, and Tqzvgl3dTubeList hands drawing, regeneration, bend
 * making and rotation of the tube at an index to its handler.
 */
#include "lumetra/tube/tubedata.h"

#include "lumetra/tube/tubehandler.h"

namespace lumetra {

namespace {
// Default labels for the start, each bend and the end, put back by Clear.
const QString kLabelStart = QStringLiteral("End A");
const QString kLabelBend = QStringLiteral("Bend %%b");
const QString kLabelEnd = QStringLiteral("End B");
} // namespace

// The vertex list and DXF data are made here, so Clear and AssignFrom use them without a check.
TqzvglProfileObject::TqzvglProfileObject()
    : F_Vertices(std::make_unique<TqzvglVertexObjectList>()), F_DXFData(std::make_unique<TQZV_DXFdata>())
{
}

TqzvglProfileObject::~TqzvglProfileObject() = default;

void TqzvglProfileObject::Clear()
{
    F_Vertices->Clear();
    F_DXFData->Clear();
}

// Copies only the vertices; this profile's DXF data stays as it was.
void TqzvglProfileObject::AssignFrom(const TqzvglProfileObject &source)
{
    F_Vertices->AssignFrom(*source.F_Vertices);
}

// Defaults are set in one place, Clear.
TqzvglTubeData::TqzvglTubeData()
{
    Clear();
}

TqzvglTubeData::~TqzvglTubeData() = default;

// Empties the built lists and each index marker list but keeps the shape data and settings, so the
// tube can be built again from them.
void TqzvglTubeData::ClearGeometry()
{
    F_Vertices.Clear();
    F_VertexNormals.Clear();
    F_FaceNormals.Clear();
    F_VertexPointers.Clear();
    F_VectorPointers.Clear();
    F_TangentPointers.Clear();
    F_ProfilePointers.Clear();
    F_FacePointers.Clear();
    F_OutlineNodes.Clear();
    F_NormalizedArcs.Clear();
    F_ArcEntities.Clear();
    for (TqzvglIndexMarkerList &markers : F_IndexMarkers)
        markers.Clear();
}

void TqzvglTubeData::Clear()
{
    ClearGeometry();
    F_ShapeData.Clear();
    F_Profile.Clear();
    F_ODMods.Clear();
    F_Unbends.Clear();
    F_ModelCentre.Clear();
    F_ReferencePoint.Clear();
    // These equal kDefaultFacets and kDefaultShadedFacets.
    F_Facets = 15;
    F_ShadedFacets = 8;
    F_ArcStep = 7;
    F_ShadedArcStep = 20;
    F_HighlightBend = -1;
    // Set through the setter here, while AssignFrom copies F_RenderMode directly.
    SetRenderOutline();
    F_Carried1 = 1;
    F_Carried2 = 3135;
    F_CustomProfile = false;
    F_SectionAngle = 0;
    F_ProfileCopyTurn = 0;
    F_Carried3 = 1.0;
    F_Visible = true;
    F_TruePointView = false;
    F_ActivePoint = 1;
    F_PointRowsBefore = 1;
    F_PointRowsAfter = 1;
    F_PointMadeTrue = false;
    F_RotationView = false;
    F_TrueBendView = false;
    F_ActiveBendRow = 1;
    F_BendRowsBefore = 1;
    F_BendRowsAfter = 1;
    F_BendMadeTrue = false;
    F_Text1.clear();
    F_Text2.clear();
    F_HiddenProfiles = true;
    F_ODModsEnabled = true;
    F_Measuring = true;
    F_ModelMin = {};
    F_ModelMax = {};
    F_ModelSize = {};
    F_SquareSection = false;
    F_Carried4 = 2;
    F_StartExtension = 0;
    F_EndExtension = 0;
    F_DatumLineX.Clear();
    F_DatumLineY.Clear();
    F_DatumPoint.Clear();
    F_DatumAngle = 0;
    F_DatumRow = 1;
    F_FrameVector.Clear();
    F_CarriedVector.Clear();
    F_Carried5 = 0;
    F_Carried6 = 0;
    for (TqzvglEntityAttrib &attrib : F_Attribs)
        attrib.Clear();
    // Stays -1 until TqzvglTubeDataList::Add stamps the tube with its position and number.
    F_TubeIndex = -1;
    F_TubeNumber = -1;
    F_OutlineLines = true;
    F_ParallelExtension = 0;
    F_ParallelFromTangent = 0;
    F_IntersectionOffset = 0;
    F_TangentOffset = 0;
    F_ExtensionStyle = 0;
    F_TrueOrientation = 0;
    F_AxisOrigin.SetXYZ(0, 0, 0);
    F_AxisX.SetXYZ(1, 0, 0);
    F_AxisY.SetXYZ(0, 1, 0);
    F_AxisZ.SetXYZ(0, 0, 1);
    F_Carried7 = -1;
    F_LabelStart = kLabelStart;
    F_LabelBend = kLabelBend;
    F_LabelEnd = kLabelEnd;
    F_MarkedEdgesOnly = true;
    F_DepthOffset = 0;
    F_CornerMin.Clear();
    F_CornerMax.Clear();
}

// Tube index and number are not copied, so a tube keeps its place in its list; the depth,
// parallel, intersection and tangent offsets, the extension style and the built lists other than
// vertices and vector pointers also stay as they were.
void TqzvglTubeData::AssignFrom(const TqzvglTubeData &source)
{
    F_ShapeData.AssignFrom(source.F_ShapeData);
    F_Profile.AssignFrom(source.F_Profile);
    F_ODMods.AssignFrom(source.F_ODMods);
    F_Unbends.AssignFrom(source.F_Unbends);
    F_ModelCentre = source.F_ModelCentre;
    F_ReferencePoint = source.F_ReferencePoint;
    F_Facets = source.F_Facets;
    F_ShadedFacets = source.F_ShadedFacets;
    F_ArcStep = source.F_ArcStep;
    F_ShadedArcStep = source.F_ShadedArcStep;
    F_HighlightBend = source.F_HighlightBend;
    F_RenderMode = source.F_RenderMode;
    F_Carried1 = source.F_Carried1;
    F_Carried2 = source.F_Carried2;
    F_CustomProfile = source.F_CustomProfile;
    F_SectionAngle = source.F_SectionAngle;
    F_ProfileCopyTurn = source.F_ProfileCopyTurn;
    F_Carried3 = source.F_Carried3;
    F_Visible = source.F_Visible;
    F_TruePointView = source.F_TruePointView;
    F_ActivePoint = source.F_ActivePoint;
    F_PointRowsBefore = source.F_PointRowsBefore;
    F_PointRowsAfter = source.F_PointRowsAfter;
    F_PointMadeTrue = source.F_PointMadeTrue;
    F_RotationView = source.F_RotationView;
    F_TrueBendView = source.F_TrueBendView;
    F_ActiveBendRow = source.F_ActiveBendRow;
    F_BendRowsBefore = source.F_BendRowsBefore;
    F_BendRowsAfter = source.F_BendRowsAfter;
    F_BendMadeTrue = source.F_BendMadeTrue;
    F_Text1 = source.F_Text1;
    F_Text2 = source.F_Text2;
    F_HiddenProfiles = source.F_HiddenProfiles;
    F_ODModsEnabled = source.F_ODModsEnabled;
    F_Measuring = source.F_Measuring;
    F_ModelMin = source.F_ModelMin;
    F_ModelMax = source.F_ModelMax;
    F_ModelSize = source.F_ModelSize;
    F_SquareSection = source.F_SquareSection;
    F_Carried4 = source.F_Carried4;
    F_StartExtension = source.F_StartExtension;
    F_EndExtension = source.F_EndExtension;
    F_DatumLineX.AssignFrom(source.F_DatumLineX);
    F_DatumLineY.AssignFrom(source.F_DatumLineY);
    F_DatumPoint = source.F_DatumPoint;
    F_DatumAngle = source.F_DatumAngle;
    F_DatumRow = source.F_DatumRow;
    F_FrameVector.AssignFrom(source.F_FrameVector);
    F_CarriedVector.AssignFrom(source.F_CarriedVector);
    F_Carried5 = source.F_Carried5;
    F_Carried6 = source.F_Carried6;
    // Attributes are copied slot by slot over this tube's attribute count.
    for (size_t i = 0; i < F_Attribs.size(); ++i)
        F_Attribs[i].AssignFrom(source.F_Attribs[i]);
    F_Vertices.AssignFrom(source.F_Vertices);
    F_VectorPointers.AssignFrom(source.F_VectorPointers);
    F_OutlineLines = source.F_OutlineLines;
    F_TrueOrientation = source.F_TrueOrientation;
    F_AxisOrigin = source.F_AxisOrigin;
    F_AxisX = source.F_AxisX;
    F_AxisY = source.F_AxisY;
    F_AxisZ = source.F_AxisZ;
    F_Carried7 = source.F_Carried7;
    F_LabelStart = source.F_LabelStart;
    F_LabelBend = source.F_LabelBend;
    F_LabelEnd = source.F_LabelEnd;
    F_MarkedEdgesOnly = source.F_MarkedEdgesOnly;
    F_CornerMin = source.F_CornerMin;
    F_CornerMax = source.F_CornerMax;
}

// Copies the geometry lists that AssignFrom leaves out, then everything else through AssignFrom,
// so the copy carries the built geometry too.
void TqzvglTubeData::AssignAllFrom(const TqzvglTubeData &source)
{
    F_VertexNormals.AssignFrom(source.F_VertexNormals);
    F_FaceNormals.AssignFrom(source.F_FaceNormals);
    F_VertexPointers.AssignFrom(source.F_VertexPointers);
    F_TangentPointers.AssignFrom(source.F_TangentPointers);
    F_ProfilePointers.AssignFrom(source.F_ProfilePointers);
    F_FacePointers.AssignFrom(source.F_FacePointers);
    F_OutlineNodes.AssignFrom(source.F_OutlineNodes);
    F_NormalizedArcs.AssignFrom(source.F_NormalizedArcs);
    F_ArcEntities.AssignFrom(source.F_ArcEntities);
    for (size_t i = 0; i < F_IndexMarkers.size(); ++i)
        F_IndexMarkers[i].AssignFrom(source.F_IndexMarkers[i]);
    AssignFrom(source);
}

// Point is 1-based, so point 3 reads row index 2; a point below 1, beyond the rows or above 255
// leaves the reference point unchanged.
void TqzvglTubeData::SetReferencePoint(int point)
{
    const TqzvglXYZDataRowList &rows = F_ShapeData.XYZRows();
    if (point < 1 || point > rows.ObjectCount() || point > 255)
        return;
    const TqzvglXYZDataRow *row = rows.Objects(point - 1);
    F_ReferencePoint.SetXYZ(row->X(), row->Y(), row->Z());
}

// ObjectCount is read after the add, so the tube gets its 1-based position (the first tube gets 1)
// and the list's current tube number.
int TqzvglTubeDataList::Add()
{
    const int index = Base::Add();
    TqzvglTubeData *tube = Objects(index);
    tube->SetTubeIndex(ObjectCount());
    tube->SetTubeNumber(F_TubeNumber);
    return index;
}

// Grows through Add so each new tube is stamped, and shrinks from the end; a negative count
// empties the list.
void TqzvglTubeDataList::SetObjectCount(int value)
{
    if (value < 0)
        value = 0;
    while (ObjectCount() < value)
        Add();
    while (ObjectCount() > value)
        Delete(ObjectCount() - 1);
}

// The tube number goes back to -1 along with the tubes.
void TqzvglTubeDataList::Clear()
{
    Base::Clear();
    F_TubeNumber = -1;
}

void TqzvglTubeDataList::SetTubeNumber(int n)
{
    F_TubeNumber = n;
    for (int i = 0; i < ObjectCount(); ++i)
        Objects(i)->SetTubeNumber(n);
}

// Without a handler a TqzvglTubeDataHandler is made; Clear then sets the tube number to -1, which
// is passed on to the empty tube list.
Tqzvgl3dTubeList::Tqzvgl3dTubeList(QObject *owner, std::unique_ptr<TqzvglTubeHandlerBase> handler)
    : QObject(owner), F_Tubes(std::make_unique<TqzvglTubeDataList>()),
      F_TubeHandler(handler ? std::move(handler) : std::make_unique<TqzvglTubeDataHandler>())
{
    Clear();
    F_Tubes->SetTubeNumber(F_TubeNumber);
}

Tqzvgl3dTubeList::~Tqzvgl3dTubeList() = default;

// A null handler may be set; Tube then returns null, so the forwarding methods do nothing.
void Tqzvgl3dTubeList::SetTubeHandler(std::unique_ptr<TqzvglTubeHandlerBase> handler)
{
    F_TubeHandler = std::move(handler);
}

void Tqzvgl3dTubeList::Clear()
{
    F_Tubes->Clear();
    if (F_TubeHandler)
        F_TubeHandler->Clear();
    F_TubeNumber = -1;
}

void Tqzvgl3dTubeList::SetTubeNumber(int n)
{
    F_TubeNumber = n;
    F_Tubes->SetTubeNumber(n);
}

// Zero-based n; null without a handler or for n outside the list, which each forwarding method
// checks before calling the handler.
TqzvglTubeData *Tqzvgl3dTubeList::Tube(int n)
{
    return F_TubeHandler && n >= 0 && n < F_Tubes->ObjectCount() ? F_Tubes->Objects(n) : nullptr;
}

void Tqzvgl3dTubeList::DrawTube(int n, TqzvglVectorEngine &engine)
{
    if (TqzvglTubeData *tube = Tube(n)) {
        F_TubeHandler->DrawTube(*tube, engine);
        // The handler's corners from this drawing are kept on the tube.
        tube->CornerMin() = F_TubeHandler->MinCorner();
        tube->CornerMax() = F_TubeHandler->MaxCorner();
    }
}

void Tqzvgl3dTubeList::RegenerateTube(int n, TqzvglVectorEngine &engine)
{
    if (TqzvglTubeData *tube = Tube(n))
        F_TubeHandler->RegenerateTube(*tube, engine);
}

void Tqzvgl3dTubeList::MakeBendTrue(int n, int point)
{
    if (TqzvglTubeData *tube = Tube(n))
        F_TubeHandler->MakeBendTrue(*tube, point, 0);
}

void Tqzvgl3dTubeList::RotateTube(int n, double a1, double a2, double a3, double px, double py, double pz)
{
    if (TqzvglTubeData *tube = Tube(n))
        F_TubeHandler->RotateTube(*tube, a1, a2, a3, px, py, pz);
}

TqzvglTubeIdentifyData::TqzvglTubeIdentifyData(QObject *owner) : QObject(owner)
{
    Clear();
}

// Identify mode 0 and tube 1.
void TqzvglTubeIdentifyData::Clear()
{
    F_IdentifyMode = 0;
    F_IdentifyTube = 1;
}

// Asks through the callback when one is set, otherwise gives 1; ActiveLine works the same way.
int TqzvglTubeIdentifyData::ActiveAuxView()
{
    return OnGetActiveAuxView ? OnGetActiveAuxView(this) : 1;
}

int TqzvglTubeIdentifyData::ActiveLine()
{
    return OnGetActiveLine ? OnGetActiveLine(this) : 1;
}

} // namespace lumetra
