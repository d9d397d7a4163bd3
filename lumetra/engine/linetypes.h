// The line type table: named dash patterns made of segments. Dash lengths scale through a chain
// of callbacks (segment, segment list, line type, line type list, and the engine's LTScale at
// the end); an unassigned link answers 1.0.
#pragma once

#include "platform/ownedlist.h"

#include <QString>
#include <functional>
#include <memory>

namespace lumetra {

using TqzvglGetScaleEvent = std::function<double()>;

// One element of a dash pattern: positive = a dash, negative = a gap, 0 = a dot.
class TqzvglLineTypeSegment {
public:
    double Length() const { return F_Length; }
    void SetLength(double v) { F_Length = v; }
    TqzvglGetScaleEvent OnGetScale;
    double GetScale() const { return OnGetScale ? OnGetScale() : 1.0; }
    double ScaledLength() const { return GetScale() * F_Length; }

    void Clear() { F_Length = 0; }
    void AssignFrom(const TqzvglLineTypeSegment &source) { F_Length = source.F_Length; }

private:
    double F_Length = 0;
};

class TqzvglLineTypeSegmentList : private platform::TOwnedList<TqzvglLineTypeSegment> {
    using Base = platform::TOwnedList<TqzvglLineTypeSegment>;

public:
    TqzvglLineTypeSegmentList() = default;
    TqzvglLineTypeSegmentList(const TqzvglLineTypeSegmentList &) = delete;
    TqzvglLineTypeSegmentList &operator=(const TqzvglLineTypeSegmentList &) = delete;

    using Base::Clear;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;
    // Appends a cleared segment that asks this list for its scale; returns its index.
    int Add();
    void SetObjectCount(int value);

    TqzvglGetScaleEvent OnGetScale;
    double GetScale() const { return OnGetScale ? OnGetScale() : 1.0; }
};

class TqzvglLineType {
public:
    TqzvglLineType();
    TqzvglLineType(const TqzvglLineType &) = delete;
    TqzvglLineType &operator=(const TqzvglLineType &) = delete;

    const QString &GetName() const { return F_Name; }
    void SetName(const QString &v);
    // An ASCII picture of the pattern.
    const QString &GetDescription() const { return F_Description; }
    void SetDescription(const QString &v);
    TqzvglLineTypeSegmentList &Segments() { return *F_Segments; }
    const TqzvglLineTypeSegmentList &Segments() const { return *F_Segments; }
    int Id() const { return F_Id; }
    void SetId(int v) { F_Id = v; }

    TqzvglGetScaleEvent OnGetScale;
    double GetScale() const { return OnGetScale ? OnGetScale() : 1.0; }
    // Sum of the absolute scaled segment lengths; 0 without segments.
    double TotalLength() const;

    void Clear();
    // Copies name, picture, id and segment lengths; the scale wiring stays this object's own.
    void AssignFrom(const TqzvglLineType &source);

private:
    QString F_Name;
    QString F_Description;
    std::unique_ptr<TqzvglLineTypeSegmentList> F_Segments;
    int F_Id = 0;
};

class TqzvglLineTypeList : private platform::TOwnedList<TqzvglLineType> {
    using Base = platform::TOwnedList<TqzvglLineType>;

public:
    TqzvglLineTypeList() = default;
    TqzvglLineTypeList(const TqzvglLineTypeList &) = delete;
    TqzvglLineTypeList &operator=(const TqzvglLineTypeList &) = delete;

    using Base::ObjectCount;
    using Base::Objects;

    int NextId() const { return F_NextId; }
    void Clear();
    // Appends a cleared line type with the next running id, scaled through this list.
    int Add();
    int FindIndexByName(const QString &name) const;
    int FindIndexById(int id) const;
    // -1 when the name is present; else a new line type with the name.
    int AddLineType(const QString &name);
    void UpdateNextId();
    // continuous, center, dot, phantom and hidden with ids -1 to -5.
    void BuildDefaultLinetypes();

    TqzvglGetScaleEvent OnGetScale;
    double GetScale() const { return OnGetScale ? OnGetScale() : 1.0; }

private:
    int F_NextId = 0;
};

// The line type's name, "BYLAYER" when no line type has the id.
QString LineTypeNameById(const TqzvglLineTypeList &lineTypes, int id);

} // namespace lumetra
