// The tube described twice: XYZ rows (centreline intersection points with the bend radius made
// at each) and FRB rows (feed, rotation, bend angle and radius as a bender executes them), each
// with its owning list.
#pragma once

#include "platform/ownedlist.h"

#include <QString>

namespace lumetra {

class TqzvglXYZDataRow {
public:
    double X() const { return F_X; }
    void SetX(double v) { F_X = v; }
    double Y() const { return F_Y; }
    void SetY(double v) { F_Y = v; }
    double Z() const { return F_Z; }
    void SetZ(double v) { F_Z = v; }
    // Centreline radius of the bend made here; 0 at the two end points.
    double Radius() const { return F_Radius; }
    void SetRadius(double v) { F_Radius = v; }
    // A bend shown unbent, and its angle (changed only by Clear and AssignFrom).
    double UnbendAngle() const { return F_UnbendAngle; }
    bool Unbend() const { return F_Unbend; }
    // The two carried values.
    bool Flag() const { return F_Flag; }
    const QString &Text() const { return F_Text; }

    void Clear() { *this = TqzvglXYZDataRow(); }
    void AssignFrom(const TqzvglXYZDataRow &source) { *this = source; }

private:
    double F_X = 0;
    double F_Y = 0;
    double F_Z = 0;
    double F_Radius = 0;
    double F_UnbendAngle = 0;
    bool F_Unbend = false;
    bool F_Flag = true;
    QString F_Text;
};

class TqzvglXYZDataRowList : private platform::TOwnedList<TqzvglXYZDataRow> {
    using Base = platform::TOwnedList<TqzvglXYZDataRow>;

public:
    using Base::Add;
    using Base::Clear;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;
    using Base::SetObjectCount;
    void AssignFrom(const TqzvglXYZDataRowList &source) { Base::AssignFrom(source); }

    // Means of the coordinates over all rows; 0 for an empty list.
    double AverageX() const;
    double AverageY() const;
    double AverageZ() const;
};

class TqzvglFRBDataRow {
public:
    // Straight fed before this row's bend.
    double Feed() const { return F_Feed; }
    void SetFeed(double v) { F_Feed = v; }
    // Rotation of the tube before this row's bend.
    double Rotation() const { return F_Rotation; }
    void SetRotation(double v) { F_Rotation = v; }
    double BendAngle() const { return F_BendAngle; }
    void SetBendAngle(double v) { F_BendAngle = v; }
    double Radius() const { return F_Radius; }
    void SetRadius(double v) { F_Radius = v; }
    // Carried values, copied only.
    double Spare2() const { return F_Spare2; }
    double Spare4() const { return F_Spare4; }
    double Spare6() const { return F_Spare6; }

    void Clear() { *this = TqzvglFRBDataRow(); }
    void AssignFrom(const TqzvglFRBDataRow &source) { *this = source; }

private:
    double F_Feed = 0;
    double F_Spare2 = 0;
    double F_Rotation = 0;
    double F_Spare4 = 0;
    double F_BendAngle = 0;
    double F_Spare6 = 0;
    double F_Radius = 0;
};

class TqzvglFRBDataRowList : private platform::TOwnedList<TqzvglFRBDataRow> {
    using Base = platform::TOwnedList<TqzvglFRBDataRow>;

public:
    using Base::Add;
    using Base::Clear;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;
    using Base::SetObjectCount;
    void AssignFrom(const TqzvglFRBDataRowList &source) { Base::AssignFrom(source); }
};

} // namespace lumetra
