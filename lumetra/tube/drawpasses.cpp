#include "lumetra/tube/drawpasses.h"

// Placeholder until the drawing steps land: draws nothing.
namespace lumetra {

void DrawCentreline(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawArcCentres(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawProfiles(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawStraightFaces(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawArcFaces(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawArcWires(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawStraightWires(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawOutlineLines(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawOutlineEdges(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawOutlineArcEdges(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawOutlineArcs(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawCentrelinePoints(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawPointLabels(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawTangentPoints(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawTangentLabels(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawOutlinePolylines(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawOutlineEdgePolylines(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawEndViews(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawUnbendMarks(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawTangentLines(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawDatumLine(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawTangentExtensions(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawTangentExtension(TqzvglTubePointSink &, int, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawParallelExtensions(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawParallelExtension(TqzvglTubePointSink &, int, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawIntersectionExtensions(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawIntersectionExtension(TqzvglTubePointSink &, int, TqzvglTubeData &, TqzvglVectorEngine &) {}
void DrawPlaneVector(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &) {}

} // namespace lumetra
