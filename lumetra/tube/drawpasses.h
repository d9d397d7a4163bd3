// The tube's drawing steps: each walks one kind of built geometry and emits engine entities in
// the colour, layer and line type of one of the tube's attribute slots. The geometry handler
// calls them in a fixed order; every point goes through the handler's point sink.
#pragma once

#include <functional>

namespace lumetra {

class TqzvglTubeData;
class TqzvglVectorEngine;
class TqzvglTubePointSink;

void DrawCentreline(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawArcCentres(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawProfiles(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawStraightFaces(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawArcFaces(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawArcWires(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawStraightWires(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawOutlineLines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawOutlineEdges(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawOutlineArcEdges(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawOutlineArcs(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawCentrelinePoints(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawPointLabels(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawTangentPoints(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawTangentLabels(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawOutlinePolylines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawOutlineEdgePolylines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawEndViews(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawUnbendMarks(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawTangentLines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawDatumLine(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);

// The extension drivers pick the bends to draw and call a one-bend step for each; the handler
// passes its own (replaceable) step, the forms with a sink use the one-bend steps below.
using TBendStep = std::function<void(int bend)>;
void DrawTangentExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TBendStep &step);
void DrawParallelExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TBendStep &step);
void DrawIntersectionExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TBendStep &step);
void DrawTangentExtensions(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawTangentExtension(TqzvglTubePointSink &sink, int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawParallelExtensions(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawParallelExtension(TqzvglTubePointSink &sink, int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawIntersectionExtensions(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawIntersectionExtension(TqzvglTubePointSink &sink, int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void DrawPlaneVector(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine);

} // namespace lumetra
