/*
 * Holds one tube's shape and converts XYZ rows into bender rows through the engine. The
 * constructor creates the two row lists and the engine, and the accessors dereference them. The
 * conversion runs LoadXYZRows, Calculate, StoreBenderRows in that order; engine indices start at
 * 1.
 */
#include "lumetra/tube/tubeshape.h"

namespace lumetra {

TqzvglTubeShapeData::TqzvglTubeShapeData()
    : F_FRBRows(std::make_unique<TqzvglFRBDataRowList>()),
      F_XYZRows(std::make_unique<TqzvglXYZDataRowList>()),
      F_Engine(std::make_unique<TFenwrightEngine>())
{
}

void TqzvglTubeShapeData::Clear()
{
    F_FRBRows->Clear();
    F_XYZRows->Clear();
    // Clear empties the engine as well; AssignFrom leaves it untouched.
    F_Engine->ClearPoints();
    F_Engine->ClearResults();
    F_Diameter = 0;
    F_FirstStraight = 0;
    F_LastStraight = 0;
    F_WallThickness = 0;
}

void TqzvglTubeShapeData::AssignFrom(const TqzvglTubeShapeData &source)
{
    F_FRBRows->AssignFrom(*source.F_FRBRows);
    F_XYZRows->AssignFrom(*source.F_XYZRows);
    F_Diameter = source.F_Diameter;
    F_FirstStraight = source.F_FirstStraight;
    F_LastStraight = source.F_LastStraight;
    F_WallThickness = source.F_WallThickness;
}

void TqzvglTubeShapeData::LoadXYZRows()
{
    const int n = F_XYZRows->ObjectCount();
    // One FRB row per interior point.
    F_FRBRows->SetObjectCount(n - 2);
    F_Engine->ClearResults();
    F_Engine->ClearPoints();
    F_Engine->SetPointCount(n);
    for (int i = 0; i < n; ++i) {
        const TqzvglXYZDataRow *row = F_XYZRows->Objects(i);
        // XYZ row i becomes engine point i + 1.
        F_Engine->SetX(i + 1, row->X());
        F_Engine->SetY(i + 1, row->Y());
        F_Engine->SetZ(i + 1, row->Z());
    }
    // Only interior rows carry a radius: row i goes to engine index i + 1, so indices 2 to n-1.
    for (int i = 1; i <= n - 2; ++i)
        F_Engine->SetR(i + 1, F_XYZRows->Objects(i)->Radius());
}

void TqzvglTubeShapeData::Calculate()
{
    F_Engine->CalculateBends();
}

void TqzvglTubeShapeData::StoreBenderRows()
{
    const int m = F_FRBRows->ObjectCount();
    for (int r = 0; r < m; ++r) {
        TqzvglFRBDataRow *row = F_FRBRows->Objects(r);
        // The first bender row's feed is the tube's first straight instead.
        if (r == 0)
            F_FirstStraight = F_Engine->F(1);
        else
            row->SetFeed(F_Engine->F(r + 1));
        // R(r + 2) reads back the radius set for XYZ row r + 1, the bend of bender row r.
        row->SetRadius(F_Engine->R(r + 2));
    }
    F_LastStraight = F_Engine->F(m + 1);
    for (int r = 0; r < m; ++r)
        F_FRBRows->Objects(r)->SetBendAngle(F_Engine->A(r + 1));
    // m bends have m - 1 rotations between them, so row 0 keeps its rotation.
    for (int r = 1; r < m; ++r)
        F_FRBRows->Objects(r)->SetRotation(F_Engine->Rot(r));
}

} // namespace lumetra
