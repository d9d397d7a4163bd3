#include "lumetra/tube/profiles.h"

// Placeholder until the ring builder lands: builds nothing.
namespace lumetra {

int AddTangentRecord(TqzvglTubeData &, int) { return -1; }
double TangentRecordAngle(TqzvglTubeData &, int) { return -1; }
void BuildProfiles(TqzvglTubeData &, TqzvglVectorEngine &) {}
void BuildFaces(TqzvglTubeData &) {}
void ComputeVertexNormals(TqzvglTubeData &) {}

} // namespace lumetra
