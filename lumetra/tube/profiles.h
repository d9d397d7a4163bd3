// Cross-section rings along the tube, the triangles between consecutive rings, and the averaged
// normals at the ring points; and the tangent records the bends' profiles are placed by.
#pragma once

namespace lumetra {

class TqzvglTubeData;
class TqzvglVectorEngine;

// Appends a tangent record for the bend (copies of its tangent points and the radius corner)
// and returns the radius corner's vertex index.
int AddTangentRecord(TqzvglTubeData &tube, int bend);
// Direction in the X-Y plane, degrees, from the radius corner to the second tangent point of the
// bend's tangent record; -1 when there is no record for the bend.
double TangentRecordAngle(TqzvglTubeData &tube, int bend);

void BuildProfiles(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
void BuildFaces(TqzvglTubeData &tube);
void ComputeVertexNormals(TqzvglTubeData &tube);

} // namespace lumetra
