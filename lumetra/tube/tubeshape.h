// The shape of one tube: diameter and wall, its XYZ rows and bender rows, the first and last
// straight, and the engine that turns the first into the second.
#pragma once

#include "lumetra/tube/fenwrightengine.h"
#include "lumetra/tube/rows.h"

#include <memory>

namespace lumetra {

class TqzvglTubeShapeData {
public:
    TqzvglTubeShapeData();
    TqzvglTubeShapeData(const TqzvglTubeShapeData &) = delete;
    TqzvglTubeShapeData &operator=(const TqzvglTubeShapeData &) = delete;

    double Diameter() const { return F_Diameter; }
    // Values that are not above 0 store 0.
    void SetDiameter(double d) { F_Diameter = d > 0 ? d : 0; }
    double WallThickness() const { return F_WallThickness; }
    double FirstStraight() const { return F_FirstStraight; }
    double LastStraight() const { return F_LastStraight; }
    TqzvglFRBDataRowList &FRBRows() { return *F_FRBRows; }
    const TqzvglFRBDataRowList &FRBRows() const { return *F_FRBRows; }
    TqzvglXYZDataRowList &XYZRows() { return *F_XYZRows; }
    const TqzvglXYZDataRowList &XYZRows() const { return *F_XYZRows; }
    TFenwrightEngine &Engine() { return *F_Engine; }
    const TFenwrightEngine &Engine() const { return *F_Engine; }

    void Clear();
    // Copies rows and values; the engine's contents are not copied.
    void AssignFrom(const TqzvglTubeShapeData &source);

    // The three steps of the conversion, in this order: points and inner radii into the engine
    // (one FRB row per bend), the calculation, and its results into the FRB rows and straights.
    void LoadXYZRows();
    void Calculate();
    void StoreBenderRows();

private:
    double F_Diameter = 0;
    double F_WallThickness = 0;
    double F_FirstStraight = 0;
    double F_LastStraight = 0;
    std::unique_ptr<TqzvglFRBDataRowList> F_FRBRows;
    std::unique_ptr<TqzvglXYZDataRowList> F_XYZRows;
    std::unique_ptr<TFenwrightEngine> F_Engine;
};

} // namespace lumetra
