/*
 * Implements the lookup, face-list and reset members of the tube record classes. The Find
 * functions scan a list from its start and return the vertex index, list index or index range of
 * the first record whose keys all match, or -1 when none does. A surface point keeps its first six
 * face indices in a fixed array and the rest in a vector, so each face access sends an index below
 * six to the array and a higher one to the vector, offset by six.
 */
#include "lumetra/tube/tubemesh.h"

#include "lumetra/tube/fenwrightengine.h"

#include <algorithm>

namespace lumetra {

int TqzvglVertexPointerList::FindVertex(int kind, int bend, int marker, int sequence) const
{
    for (int i = 0; i < ObjectCount(); ++i) {
        const TqzvglVertexPointer *p = Objects(i);
        if (p->Kind() == kind && p->BendNumber() == bend && p->Marker() == marker && p->Sequence() == sequence)
            return p->VertexIndex();
    }
    return -1;
}

int TqzvglSurfPoint::Face(int i) const
{
    if (i < 0 || i >= F_FaceCount)
        return -1;
    // With nine faces, i=7 reads F_MoreFaces[1].
    return i < kInlineFaces ? F_Faces[static_cast<size_t>(i)] : F_MoreFaces[static_cast<size_t>(i - kInlineFaces)];
}

void TqzvglSurfPoint::SetFace(int i, int value)
{
    if (i >= 0 && i < F_FaceCount)
        FaceSlot(i) = value;
}

void TqzvglSurfPoint::SetFaceCount(int n)
{
    if (n < 0)
        return;
    // The vector is sized to the part beyond the six inline places: n=8 gives 2 places, n=4 gives
    // none. New vector places are filled with -1, and the loop sets only the newly counted inline
    // places to -1.
    F_MoreFaces.resize(static_cast<size_t>(std::max(n - kInlineFaces, 0)), -1);
    for (int i = F_FaceCount; i < std::min(n, kInlineFaces); ++i)
        F_Faces[static_cast<size_t>(i)] = -1;
    F_FaceCount = n;
}

void TqzvglSurfPoint::AddMoreFace(int f)
{
    // Only the overflow vector is searched here because AddFaceIndex has already checked the
    // inline six; between them a duplicate face is dropped.
    if (std::find(F_MoreFaces.begin(), F_MoreFaces.end(), f) != F_MoreFaces.end())
        return;
    F_MoreFaces.push_back(f);
    ++F_FaceCount;
}

void TqzvglSurfPoint::Clear()
{
    F_VertexIndex = -1;
    F_NormalIndex = -1;
    // The inline array keeps its old values, but a count of 0 makes Face answer -1 for every
    // index.
    F_FaceCount = 0;
    F_MoreFaces.clear();
    F_Spare = {-1, -1, -1, -1};
}

void TqzvglProfilePointer::Clear()
{
    F_Ring.Clear();
    F_Centre = -1;
    F_Diameter = 0;
    F_Scale = 1.0;
    F_Drawn = 1;
    F_Tag = F_BendNumber = F_Kind = F_Sequence = F_SegmentNumber = F_Further = F_AxisPoint = F_UpPoint = -1;
}

void TqzvglProfilePointer::AssignFrom(const TqzvglProfilePointer &source)
{
    // The ring is copied through AssignFrom because profiles cannot be copy-assigned.
    F_Ring.AssignFrom(source.F_Ring);
    F_Centre = source.F_Centre;
    F_Diameter = source.F_Diameter;
    F_Scale = source.F_Scale;
    F_Drawn = source.F_Drawn;
    F_Tag = source.F_Tag;
    F_BendNumber = source.F_BendNumber;
    F_Kind = source.F_Kind;
    F_Sequence = source.F_Sequence;
    F_SegmentNumber = source.F_SegmentNumber;
    F_Further = source.F_Further;
    F_AxisPoint = source.F_AxisPoint;
    F_UpPoint = source.F_UpPoint;
}

int TqzvglProfilePointerList::FindProfile(int tag, int bend, int kind, int sequence) const
{
    for (int i = 0; i < ObjectCount(); ++i) {
        const TqzvglProfilePointer *p = Objects(i);
        if (p->Tag() == tag && p->BendNumber() == bend && p->Kind() == kind && p->Sequence() == sequence)
            return i;
    }
    return -1;
}

int TqzvglProfilePointerList::ProfileCentre(int index) const
{
    return index >= 0 && index < ObjectCount() ? Objects(index)->Centre() : -1;
}

double TqzvglProfilePointerList::MaxDiameter(int first, int last) const
{
    if (first < 0 || last < 0 || ObjectCount() == 0)
        return 0;
    double result = Objects(first)->Diameter();
    // The loop also stops at the list's end when Last runs past it. For diameters 3, 5, 4 at
    // First..Last, the result is 5.
    for (int i = first + 1; i <= last && i < ObjectCount(); ++i)
        result = std::max(result, Objects(i)->Diameter());
    return result;
}

void TqzvglIndexMarkerList::FindMarker(int number, int &first, int &last) const
{
    for (int i = 0; i < ObjectCount(); ++i) {
        if (Objects(i)->Number() == number) {
            first = Objects(i)->First();
            last = Objects(i)->Last();
            return;
        }
    }
    first = -1;
}

void TqzvglIndexMarkerList::MarkerRange(int index, int &first, int &last) const
{
    if (index >= 0 && index < ObjectCount()) {
        first = Objects(index)->First();
        last = Objects(index)->Last();
    } else {
        first = -1;
    }
}

int TqzvglODModList::FindNodeList(int number) const
{
    for (int i = 0; i < ObjectCount(); ++i)
        if (Objects(i)->Number() == number && Objects(i)->ObjectCount() > 0)
            return i;
    return -1;
}

TQZV_DXFdata::TQZV_DXFdata()
    : F_Storage(std::make_unique<TQZV_GeneralEntityStorage>()), F_Engine(std::make_unique<TFenwrightEngine>())
{
}

TQZV_DXFdata::~TQZV_DXFdata() = default;

void TQZV_DXFdata::Clear()
{
    // Only the entity lists are emptied; the name, lines, storage and engine are kept.
    for (EntityList &list : F_Lists)
        list.clear();
}

} // namespace lumetra
