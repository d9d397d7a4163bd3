// The tube geometry handler: turns one tube's XYZ rows into its built geometry and draws that
// geometry through the vector engine. A few fixed drivers (regenerate, draw, measure) call the
// building and drawing steps through virtual slots in a set order, so a specialised handler can
// replace any one step. Every point the drawing steps emit passes through the handler's point
// sink, which widens the model box and, unless the handler is only measuring, hands the point to
// the engine's current entity.
#pragma once

#include "lumetra/engine/vertex.h"
#include "lumetra/engine/viewvolume.h"
#include "lumetra/tube/pointsink.h"
#include "lumetra/tube/tubedata.h"

namespace lumetra {

class TqzvglTubeIdentifyData;

// Largest magnitude of a row coordinate, radius or diameter the handler builds from; a tube
// with anything beyond it (or not a finite number) is left without geometry.
inline constexpr double kMaxTubeCoordinate = 1e12;

class TqzvglTubeDataHandler : public TqzvglTubeHandlerBase, public TqzvglTubePointSink {
public:
    TqzvglTubeDataHandler();
    ~TqzvglTubeDataHandler() override;
    TqzvglTubeDataHandler(const TqzvglTubeDataHandler &) = delete;
    TqzvglTubeDataHandler &operator=(const TqzvglTubeDataHandler &) = delete;

    // ---- drivers ----
    // Zeroes the scratch point and resets the extents corners.
    void Clear() override;
    // Resets the corners, then draws the built geometry (nothing for fewer than 2 rows or an
    // invisible tube).
    void DrawTube(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override;
    // Rebuilds the geometry from the rows and measures it; the reference point is put back on
    // every exit, also when a step throws.
    void RegenerateTube(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override;
    // The passes both drawing drivers share.
    void DrawCommon(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    // Draws the tube invisibly to find its model box (minimum, maximum, size, centre); view, when
    // given, receives the box as its model extents.
    void MeasureTube(TqzvglTubeData &tube, TqzvglViewVolume *view, TqzvglVectorEngine &engine);
    // View's model extents := the box of the tube's XYZ rows (999999 / -999999 when none).
    static void RowExtents(TqzvglTubeData &tube, TqzvglViewVolume &view);

    // ---- extents and point sink ----
    void ResetExtents();
    void GrowExtents(const TqzvglVertexObject &point);
    TqzvglVertexObject MinCorner() const override { return F_MinCorner; }
    TqzvglVertexObject MaxCorner() const override { return F_MaxCorner; }
    const TqzvglVertexObject &ScratchPoint() const { return F_Scratch; }
    void AddPoint(TqzvglTubeData &tube, int code, TqzvglVectorEngine *engine, double x, double y, double z) override;
    void AddPoints(TqzvglTubeData &tube, int code, TqzvglVectorEngine *engine, const TqzvglVertexObject *points,
                   int count) override;
    TqzvglViewVolume &LabelView() override { return F_LabelView; }

    // ---- moves of the tube's definition ----
    void RotateTube(TqzvglTubeData &tube, double a1, double a2, double a3, double px, double py,
                    double pz) override;
    void TranslateTube(TqzvglTubeData &tube, double dx, double dy, double dz);
    // Mode 0 turns the tube over when the rows before the bend end up below it, 1 never, 2 always.
    void MakeBendTrue(TqzvglTubeData &tube, int point, int mode) override;
    void MakeBenderRowTrue(TqzvglTubeData &tube, int row);
    void BuildRotationView(TqzvglTubeData &tube);

    // ---- steps, in slot order ----
    virtual void BuildSolid(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void BuildPath(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void BuildOutline(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void BuildCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void BuildProfiles(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void BuildFaces(TqzvglTubeData &tube);
    virtual void ComputeVertexNormals(TqzvglTubeData &tube);
    virtual void BuildDatumLines(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutline(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawSolid(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawArcCentres(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawProfiles(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawStraightFaces(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawArcFaces(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawArcWires(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawStraightWires(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutlineLines(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutlineEdges(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutlineArcEdges(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutlineArcs(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawCentrelinePoints(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawPointLabels(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawTangentPoints(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawTangentLabels(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutlinePolylines(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawOutlineEdgePolylines(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawEndViews(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawUnbendMarks(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawTangentLines(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawDatumLine(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawTangentExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawTangentExtension(int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawParallelExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawParallelExtension(int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawIntersectionExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawIntersectionExtension(int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
    virtual void DrawPlaneVector(TqzvglTubeData &tube, TqzvglVectorEngine &engine);

protected:
    // The engine's identification context, or null when its Data is something else.
    static TqzvglTubeIdentifyData *IdentifyData(TqzvglVectorEngine &engine);
    // The identify mode the drivers read: 0 without an identification context.
    static int IdentifyMode(TqzvglVectorEngine &engine);
    // Under an identify mode other than 0 and 6 a drawing driver draws the centreline alone:
    // draws it and answers true then.
    bool DrawIdentifiedCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine);

private:
    TqzvglVertexObject F_MinCorner;
    TqzvglVertexObject F_MaxCorner;
    TqzvglVertexObject F_Scratch;
    TqzvglViewVolume F_LabelView;
};

// True when every XYZ row's coordinates and radius and the tube's diameter are finite numbers
// within kMaxTubeCoordinate.
bool TubeRowsBuildable(const TqzvglTubeData &tube);

} // namespace lumetra
