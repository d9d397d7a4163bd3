// The record classes the tube geometry handler builds a tube from, and their owning lists.
// Points are referred to by their index in the tube's vertex list; -1 means "none". The records
// carry data only: the handler gives each field its value.
#pragma once

#include "lumetra/engine/valuelist.h"
#include "lumetra/engine/vertex.h"
#include "platform/ownedlist.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace lumetra {

class TFenwrightEngine;

// A list of records kept by value in one block (the list convention of valuelist.h): emptied at
// every regeneration and filled again without allocating.
template <typename T>
class TqzvglRecordList : public TqzvglValueList<T> {};

// A list of records each of its own, whose addresses stay while the list grows: for records the
// engine's entity handles name as their owners.
template <typename T>
class TqzvglOwnedRecordList : private platform::TOwnedList<T> {
    using Base = platform::TOwnedList<T>;

public:
    using Base::Add;
    using Base::Clear;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;
    using Base::SetObjectCount;
    void AssignFrom(const TqzvglOwnedRecordList &source) { Base::AssignFrom(source); }
};

class TqzvglVertexPointer {
public:
    int VertexIndex() const { return F_Ints[0]; }
    void SetVertexIndex(int v) { F_Ints[0] = v; }
    int Kind() const { return F_Ints[2]; }
    void SetKind(int v) { F_Ints[2] = v; }
    int BendNumber() const { return F_Ints[3]; }
    void SetBendNumber(int v) { F_Ints[3] = v; }
    int Marker() const { return F_Ints[4]; }
    void SetMarker(int v) { F_Ints[4] = v; }
    int Sequence() const { return F_Ints[5]; }
    void SetSequence(int v) { F_Ints[5] = v; }
    int Spare(int i) const { return i == 0 ? F_Ints[1] : F_Ints[6]; }
    void SetSpare(int i, int v) { (i == 0 ? F_Ints[1] : F_Ints[6]) = v; }

    void Clear() { F_Ints.fill(-1); }
    // The last spare integer is not copied.
    void AssignFrom(const TqzvglVertexPointer &source) { std::copy_n(source.F_Ints.begin(), 6, F_Ints.begin()); }

private:
    std::array<int, 7> F_Ints{-1, -1, -1, -1, -1, -1, -1};
};

class TqzvglVertexPointerList : public TqzvglRecordList<TqzvglVertexPointer> {
public:
    // The vertex index of the first record with these four values; -1 when none.
    int FindVertex(int kind, int bend, int marker, int sequence) const;
};

class TqzvglVectorPointer {
public:
    int StartIndex() const { return F_Ints[0]; }
    void SetStartIndex(int v) { F_Ints[0] = v; }
    int EndIndex() const { return F_Ints[2]; }
    void SetEndIndex(int v) { F_Ints[2] = v; }
    int Kind() const { return F_Ints[4]; }
    void SetKind(int v) { F_Ints[4] = v; }
    int SegmentNumber() const { return F_Ints[5]; }
    void SetSegmentNumber(int v) { F_Ints[5] = v; }
    // The two further integers (0 for a centreline straight).
    int Extra(int i) const { return F_Ints[i == 0 ? 6 : 7]; }
    void SetExtra(int i, int v) { F_Ints[i == 0 ? 6 : 7] = v; }
    int Handle() const { return F_Ints[8]; }
    void SetHandle(int v) { F_Ints[8] = v; }

    void Clear() { F_Ints.fill(-1); }
    // The entity handle is not copied.
    void AssignFrom(const TqzvglVectorPointer &source) { std::copy_n(source.F_Ints.begin(), 8, F_Ints.begin()); }

private:
    std::array<int, 9> F_Ints{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};
// Each segment is the owner of its entity handle: its address must stay.
using TqzvglVectorPointerList = TqzvglOwnedRecordList<TqzvglVectorPointer>;

class TqzvglTangentPointer {
public:
    int FirstTangent() const { return F_Ints[0]; }
    void SetFirstTangent(int v) { F_Ints[0] = v; }
    int Corner() const { return F_Ints[1]; }
    void SetCorner(int v) { F_Ints[1] = v; }
    int SecondTangent() const { return F_Ints[2]; }
    void SetSecondTangent(int v) { F_Ints[2] = v; }
    int BendNumber() const { return F_Ints[3]; }
    void SetBendNumber(int v) { F_Ints[3] = v; }

    void Clear() { F_Ints.fill(-1); }
    void AssignFrom(const TqzvglTangentPointer &source) { F_Ints = source.F_Ints; }

private:
    std::array<int, 4> F_Ints{-1, -1, -1, -1};
};
using TqzvglTangentPointerList = TqzvglRecordList<TqzvglTangentPointer>;

class TqzvglArcEntity {
public:
    double Radius() const { return F_Radius; }
    void SetRadius(double v) { F_Radius = v; }
    double BendAngle() const { return F_BendAngle; }
    void SetBendAngle(double v) { F_BendAngle = v; }
    int Centre() const { return F_Centre; }
    void SetCentre(int v) { F_Centre = v; }
    int AxisPoint() const { return F_AxisPoint; }
    void SetAxisPoint(int v) { F_AxisPoint = v; }
    int DirectionPoint() const { return F_DirectionPoint; }
    void SetDirectionPoint(int v) { F_DirectionPoint = v; }
    int FirstTangent() const { return F_FirstTangent; }
    void SetFirstTangent(int v) { F_FirstTangent = v; }
    int SecondTangent() const { return F_SecondTangent; }
    void SetSecondTangent(int v) { F_SecondTangent = v; }
    int Tag() const { return F_Tag; }
    void SetTag(int v) { F_Tag = v; }
    int BendNumber() const { return F_BendNumber; }
    void SetBendNumber(int v) { F_BendNumber = v; }
    // Carried values, copied only.
    double Unused(int i) const { return i == 0 ? F_Unused1 : F_Unused2; }
    int Spare(int i) const { return i == 0 ? F_Spare1 : F_Spare2; }

    void Clear() { *this = TqzvglArcEntity(); }
    void AssignFrom(const TqzvglArcEntity &source) { *this = source; }

private:
    double F_Unused1 = 0;
    double F_Unused2 = 0;
    double F_Radius = 0;
    int F_Centre = -1;
    int F_AxisPoint = -1;
    int F_DirectionPoint = -1;
    int F_Tag = -1;
    int F_BendNumber = -1;
    int F_Spare1 = -1;
    int F_Spare2 = -1;
    int F_FirstTangent = -1;
    int F_SecondTangent = -1;
    double F_BendAngle = 0;
};
using TqzvglArcEntityList = TqzvglRecordList<TqzvglArcEntity>;

class TqzvglSurfPoint {
public:
    int VertexIndex() const { return F_VertexIndex; }
    void SetVertexIndex(int v) { F_VertexIndex = v; }
    int NormalIndex() const { return F_NormalIndex; }
    void SetNormalIndex(int v) { F_NormalIndex = v; }

    // The I-th face index, -1 at or beyond the face count.
    int Face(int i) const;
    // Stores Value for I below the face count, otherwise nothing.
    void SetFace(int i, int value);
    int FaceCount() const { return F_FaceCount; }
    // Resizes the face list (new places hold -1); a negative count is ignored.
    void SetFaceCount(int n);
    // Appends F unless the list already holds it.
    void AddFaceIndex(int f)
    {
        const int inPlace = F_FaceCount < kInlineFaces ? F_FaceCount : kInlineFaces;
        for (int i = 0; i < inPlace; ++i)
            if (F_Faces[static_cast<size_t>(i)] == f)
                return;
        if (F_FaceCount < kInlineFaces)
            F_Faces[static_cast<size_t>(F_FaceCount++)] = f;
        else
            AddMoreFace(f);
    }
    // Carried values (0..3), copied only.
    int Spare(int i) const { return F_Spare[static_cast<size_t>(i < 0 || i > 3 ? 0 : i)]; }

    void Clear();
    void AssignFrom(const TqzvglSurfPoint &source) { *this = source; }

private:
    // A ring point belongs to the faces of the bands on both sides of its ring, six at the most:
    // they are kept in place, and only a longer list (set by hand) goes on in F_MoreFaces.
    static constexpr int kInlineFaces = 6;
    void AddMoreFace(int f);
    int &FaceSlot(int i) { return i < kInlineFaces ? F_Faces[static_cast<size_t>(i)] : F_MoreFaces[static_cast<size_t>(i - kInlineFaces)]; }

    int F_VertexIndex = -1;
    int F_NormalIndex = -1;
    int F_FaceCount = 0;
    std::array<int, kInlineFaces> F_Faces{};
    std::vector<int> F_MoreFaces;
    std::array<int, 4> F_Spare{-1, -1, -1, -1};
};
using TqzvglSurfPointList = TqzvglRecordList<TqzvglSurfPoint>;

class TqzvglProfilePointer {
public:
    TqzvglProfilePointer() = default;
    TqzvglProfilePointer(const TqzvglProfilePointer &) = delete;
    TqzvglProfilePointer &operator=(const TqzvglProfilePointer &) = delete;
    TqzvglProfilePointer(TqzvglProfilePointer &&) = default;
    TqzvglProfilePointer &operator=(TqzvglProfilePointer &&) = default;

    TqzvglSurfPointList &Ring() { return F_Ring; }
    const TqzvglSurfPointList &Ring() const { return F_Ring; }
    int Centre() const { return F_Centre; }
    void SetCentre(int v) { F_Centre = v; }
    double Diameter() const { return F_Diameter; }
    void SetDiameter(double v) { F_Diameter = v; }
    double Scale() const { return F_Scale; }
    void SetScale(double v) { F_Scale = v; }
    std::uint8_t Drawn() const { return F_Drawn; }
    void SetDrawn(std::uint8_t v) { F_Drawn = v; }
    int Tag() const { return F_Tag; }
    void SetTag(int v) { F_Tag = v; }
    int BendNumber() const { return F_BendNumber; }
    void SetBendNumber(int v) { F_BendNumber = v; }
    int Kind() const { return F_Kind; }
    void SetKind(int v) { F_Kind = v; }
    int Sequence() const { return F_Sequence; }
    void SetSequence(int v) { F_Sequence = v; }
    int SegmentNumber() const { return F_SegmentNumber; }
    void SetSegmentNumber(int v) { F_SegmentNumber = v; }
    int Further() const { return F_Further; }
    void SetFurther(int v) { F_Further = v; }
    int AxisPoint() const { return F_AxisPoint; }
    void SetAxisPoint(int v) { F_AxisPoint = v; }
    int UpPoint() const { return F_UpPoint; }
    void SetUpPoint(int v) { F_UpPoint = v; }

    void Clear();
    void AssignFrom(const TqzvglProfilePointer &source);

private:
    TqzvglSurfPointList F_Ring;
    int F_Centre = -1;
    double F_Diameter = 0;
    double F_Scale = 1.0;
    std::uint8_t F_Drawn = 1;
    int F_Tag = -1;
    int F_BendNumber = -1;
    int F_Kind = -1;
    int F_Sequence = -1;
    int F_SegmentNumber = -1;
    int F_Further = -1;
    int F_AxisPoint = -1;
    int F_UpPoint = -1;
};

class TqzvglProfilePointerList : public TqzvglRecordList<TqzvglProfilePointer> {
public:
    // The list index of the first profile with these four values; -1 when none.
    int FindProfile(int tag, int bend, int kind, int sequence) const;
    // The centre vertex index of profile Index; -1 outside the list.
    int ProfileCentre(int index) const;
    // The largest diameter of profiles First..Last, starting from First's; 0 for a negative
    // bound or an empty list.
    double MaxDiameter(int first, int last) const;
};

class TqzvglFacePointer {
public:
    TqzvglFacePointer() = default;
    // Corners 0..2 with their vertex, profile and ring position, and the face normal; the spare
    // integers -1.
    TqzvglFacePointer(const std::array<int, 3> &vertices, const std::array<std::pair<int, int>, 3> &places, int normal)
        : F_Ints{vertices[0], -1, places[0].first, places[0].second, vertices[1], -1, places[1].first, places[1].second,
                 vertices[2], -1, places[2].first, places[2].second, normal, -1, -1, -1, -1}
    {
    }
    // Corner C (0..2) of the triangle.
    int CornerVertex(int c) const { return F_Ints[Slot(c, 0)]; }
    void SetCornerVertex(int c, int v) { F_Ints[Slot(c, 0)] = v; }
    int CornerProfile(int c) const { return F_Ints[Slot(c, 2)]; }
    void SetCornerProfile(int c, int v) { F_Ints[Slot(c, 2)] = v; }
    int CornerRingPosition(int c) const { return F_Ints[Slot(c, 3)]; }
    void SetCornerRingPosition(int c, int v) { F_Ints[Slot(c, 3)] = v; }
    int NormalIndex() const { return F_Ints[12]; }
    void SetNormalIndex(int v) { F_Ints[12] = v; }

    void Clear() { F_Ints.fill(-1); }
    void AssignFrom(const TqzvglFacePointer &source) { F_Ints = source.F_Ints; }

private:
    static size_t Slot(int corner, int field) { return static_cast<size_t>((corner < 0 || corner > 2 ? 0 : corner) * 4 + field); }
    std::array<int, 17> F_Ints{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
using TqzvglFacePointerList = TqzvglRecordList<TqzvglFacePointer>;

class TqzvglIndexMarker {
public:
    int First() const { return F_Ints[0]; }
    void SetFirst(int v) { F_Ints[0] = v; }
    int Last() const { return F_Ints[1]; }
    void SetLast(int v) { F_Ints[1] = v; }
    int Tag() const { return F_Ints[2]; }
    void SetTag(int v) { F_Ints[2] = v; }
    int Number() const { return F_Ints[3]; }
    void SetNumber(int v) { F_Ints[3] = v; }

    void Clear() { F_Ints.fill(-1); }
    void AssignFrom(const TqzvglIndexMarker &source) { F_Ints = source.F_Ints; }

private:
    std::array<int, 6> F_Ints{-1, -1, -1, -1, -1, -1};
};

class TqzvglIndexMarkerList : public TqzvglRecordList<TqzvglIndexMarker> {
public:
    // First and last index of the first marker numbered Number; when none, First := -1 and
    // Last is left as it was.
    void FindMarker(int number, int &first, int &last) const;
    // First and last index of marker Index; outside the list First := -1, Last unchanged.
    void MarkerRange(int index, int &first, int &last) const;
};

class TqzvglOutlineNode {
public:
    // Point I (0..3).
    TqzvglVertexObject &Point(int i) { return F_Points[Index4(i)]; }
    const TqzvglVertexObject &Point(int i) const { return F_Points[Index4(i)]; }
    // Flag I (0..4).
    std::uint8_t Flag(int i) const { return F_Flags[Index5(i)]; }
    void SetFlag(int i, std::uint8_t v) { F_Flags[Index5(i)] = v; }
    // Integer I (0..3): among them the node's kind and bend.
    int Value(int i) const { return F_Ints[Index4(i)]; }
    void SetValue(int i, int v) { F_Ints[Index4(i)] = v; }

    void Clear() { *this = TqzvglOutlineNode(); }
    void AssignFrom(const TqzvglOutlineNode &source) { *this = source; }

private:
    static size_t Index4(int i) { return static_cast<size_t>(i < 0 || i > 3 ? 0 : i); }
    static size_t Index5(int i) { return static_cast<size_t>(i < 0 || i > 4 ? 0 : i); }
    std::array<TqzvglVertexObject, 4> F_Points{};
    std::array<std::uint8_t, 5> F_Flags{1, 1, 0, 0, 0};
    std::array<int, 4> F_Ints{-1, -1, -1, -1};
};
using TqzvglOutlineNodeList = TqzvglRecordList<TqzvglOutlineNode>;

class TqzvglNormalizedArcPointer {
public:
    TqzvglNormalizedArcPointer() : F_Points(std::make_unique<TqzvglVertexObjectList>()) {}
    TqzvglNormalizedArcPointer(const TqzvglNormalizedArcPointer &) = delete;
    TqzvglNormalizedArcPointer &operator=(const TqzvglNormalizedArcPointer &) = delete;

    TqzvglVertexObjectList &Points() { return *F_Points; }
    const TqzvglVertexObjectList &Points() const { return *F_Points; }
    int Value(int i) const { return F_Ints[static_cast<size_t>(i < 0 || i > 3 ? 0 : i)]; }
    void SetValue(int i, int v) { F_Ints[static_cast<size_t>(i < 0 || i > 3 ? 0 : i)] = v; }

    void Clear()
    {
        F_Points->Clear();
        F_Ints.fill(-1);
    }
    void AssignFrom(const TqzvglNormalizedArcPointer &source)
    {
        F_Ints = source.F_Ints;
        F_Points->AssignFrom(*source.F_Points);
    }

private:
    std::unique_ptr<TqzvglVertexObjectList> F_Points;
    std::array<int, 4> F_Ints{-1, -1, -1, -1};
};
using TqzvglNormalizedArcPointerList = TqzvglOwnedRecordList<TqzvglNormalizedArcPointer>;

class TqzvglUnbend {
public:
    int Value() const { return F_Value; }
    void SetValue(int v) { F_Value = v; }
    std::uint8_t Flag(int i) const { return i == 0 ? F_Flag1 : F_Flag2; }

    void Clear() { *this = TqzvglUnbend(); }
    void AssignFrom(const TqzvglUnbend &source) { *this = source; }

private:
    int F_Value = -1;
    std::uint8_t F_Flag1 = 0;
    std::uint8_t F_Flag2 = 0;
};
using TqzvglUnbendList = TqzvglRecordList<TqzvglUnbend>;

class TqzvglODModNode {
public:
    double Value1() const { return F_Value1; }
    double Value2() const { return F_Value2; }
    std::uint8_t Mode() const { return F_Mode; }
    double Factor() const { return F_Factor; }
    void SetValues(double v1, double v2, std::uint8_t mode)
    {
        F_Value1 = v1;
        F_Value2 = v2;
        F_Mode = mode;
    }

    void Clear() { *this = TqzvglODModNode(); }
    void AssignFrom(const TqzvglODModNode &source) { *this = source; }

private:
    double F_Value1 = 0;
    double F_Value2 = 0;
    std::uint8_t F_Mode = 4;
    double F_Factor = 1.0;
};

class TqzvglODModNodeList : public TqzvglRecordList<TqzvglODModNode> {
public:
    int Number() const { return F_Number; }
    void SetNumber(int v) { F_Number = v; }
    void Clear()
    {
        TqzvglRecordList::Clear();
        F_Number = 0;
    }
    void AssignFrom(const TqzvglODModNodeList &source)
    {
        TqzvglRecordList::AssignFrom(source);
        F_Number = source.F_Number;
    }

private:
    int F_Number = 0;
};

class TqzvglODModList : public TqzvglRecordList<TqzvglODModNodeList> {
public:
    // The first node list numbered Number that holds a node; -1 when none.
    int FindNodeList(int number) const;
};

struct TQZV_3DPoint {
    long double X = 0;
    long double Y = 0;
    long double Z = 0;
};

struct TQZV_GeneralEntityStorage {
    QString Text1;
    QString Text2;
    long double Value = 0;
    std::unique_ptr<TQZV_3DPoint> Point1 = std::make_unique<TQZV_3DPoint>();
    std::unique_ptr<TQZV_3DPoint> Point2 = std::make_unique<TQZV_3DPoint>();
    std::unique_ptr<TQZV_3DPoint> Point3 = std::make_unique<TQZV_3DPoint>();
};

// A drawing-exchange record carried by the custom profile; nothing fills it.
class TQZV_DXFdata {
public:
    TQZV_DXFdata();
    ~TQZV_DXFdata();
    TQZV_DXFdata(const TQZV_DXFdata &) = delete;
    TQZV_DXFdata &operator=(const TQZV_DXFdata &) = delete;

    using EntityList = std::vector<std::unique_ptr<TQZV_GeneralEntityStorage>>;
    EntityList &List(int i) { return F_Lists[static_cast<size_t>(i < 0 || i > 2 ? 0 : i)]; }
    bool Flag() const { return F_Flag; }
    long double Value() const { return F_Value; }
    long double Tolerance() const { return F_Tolerance; }
    // Empties the three object lists.
    void Clear();

private:
    QString F_Name;
    QStringList F_Lines;
    std::array<EntityList, 3> F_Lists;
    QString F_Text;
    QString F_Layer = QStringLiteral("0");
    std::unique_ptr<TQZV_GeneralEntityStorage> F_Storage;
    bool F_Flag = true;
    long double F_Value = 0;
    long double F_Tolerance = 0.01L;
    std::unique_ptr<TFenwrightEngine> F_Engine;
};

} // namespace lumetra
