// The centreline of a tube: tangent points and arc points of every bend and the straights between
// the rows, appended to the tube's vertices and recorded in its index containers.
#pragma once

#include "lumetra/engine/vertex.h"

namespace lumetra {

class TqzvglTubeData;
class TqzvglVectorEngine;

// Kinds of the centreline's vertex pointers: the tangent points and the interior arc points of a
// bend.
inline constexpr int kCentrelineFirstTangent = 20;
inline constexpr int kCentrelineArcPoint = 40;
inline constexpr int kCentrelineSecondTangent = 50;

// Arc step used when the tube's own step is zero or less.
inline constexpr int kDefaultShadedArcStep = 20;
inline constexpr int kDefaultArcStep = 7;

// Number of centreline points of a bend of angle degrees at step degrees per segment: the angle
// over the step plus one, rounded half to even, at least 3. A step of zero or less uses the
// default step for the render mode.
int BendArcPointCount(double angle, int step, bool shaded);

// Appends the bends (tangent points, interior arc points, arc records) and the straights (one
// segment record per pair of consecutive rows, each with an entity handle) of the tube's XYZ
// rows. Nothing for fewer than 2 rows. The caller has emptied the containers.
void BuildCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine);

// Gives the engine back the entity handles of the tube's segment records, before the records
// are cleared for a new build: only handles the engine's table still ties to those records, so
// a tube built through another engine leaves this engine's handles alone.
void ReleaseSegmentHandles(TqzvglTubeData &tube, TqzvglVectorEngine &engine);

// The ends of the centreline moved outwards by the start and end extension; false (and v left
// as it was) when the centreline has not been built.
bool StartExtensionPoint(TqzvglTubeData &tube, TqzvglVertexObject &v);
bool EndExtensionPoint(TqzvglTubeData &tube, TqzvglVertexObject &v);

} // namespace lumetra
