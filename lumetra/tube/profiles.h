// Cross-section rings along the tube, the triangles between consecutive rings, and the averaged
// normals at the ring points; and the tangent records the bends' profiles are placed by.
//
// A profile is made at the origin facing +X (its ring in the Y-Z plane), copied, turned and moved
// onto the centreline. The profiles of a bend are placed in the bend's own frame, where the
// straight into the bend runs along +X and the bend turns towards +Y about the arc centre, and
// are then turned back into the world with the bend's centreline points.
#pragma once

namespace lumetra {

class TqzvglTubeData;
class TqzvglVectorEngine;

// Tag and kinds of the profiles built here (the profile's Kind field).
inline constexpr int kProfileTag = 110;
inline constexpr int kProfileStart = 10;
inline constexpr int kProfileFirstTangent = 20;
inline constexpr int kProfileArcPoint = 42;
inline constexpr int kProfileSecondTangent = 50;
inline constexpr int kProfileEnd = 60;
inline constexpr int kProfileODMod = 150;

// Facet counts used when the tube's own count is zero or less.
inline constexpr int kDefaultFacets = 15;
inline constexpr int kDefaultShadedFacets = 8;

// Appends a tangent record for the bend (copies of its tangent points and the radius corner)
// and returns the radius corner's vertex index.
int AddTangentRecord(TqzvglTubeData &tube, int bend);
// The same with the vertices of the bend's first and second tangent points already found.
int AddTangentRecordAt(TqzvglTubeData &tube, int bend, int firstTangent, int secondTangent);
// Direction in the X-Y plane, degrees (-180..180), from the radius corner to the second tangent
// point of the bend's tangent record; -1 when there is no record for the bend, -361 when the two
// points coincide in X-Y.
double TangentRecordAngle(TqzvglTubeData &tube, int bend);

// The rings of the tube: start, per bend its first tangent, arc and second tangent rings, the
// end, and the rings of outside-diameter changes on the straights. Nothing for fewer than 2 rows
// or without a built centreline.
void BuildProfiles(TqzvglTubeData &tube, TqzvglVectorEngine &engine);
// Two triangles per ring position between every pair of consecutive rings, with their face
// normals and the index markers of the straights and bends.
void BuildFaces(TqzvglTubeData &tube);
// Per ring point the unit mean of its faces' normals (a zero sum stays zero); points without
// faces get none.
void ComputeVertexNormals(TqzvglTubeData &tube);

// A new profile at the origin facing +X: the custom section, or a circle (a square for a square
// section) of the tube's section diameter, rolled by the section angle. Returns its index.
int CreateProfile(TqzvglTubeData &tube, int tag, int sequence, int kind, int bend);
// A new profile made of copies of the source profile's points, with its scale and diameter;
// -1 (and nothing made) for a source outside the list.
int CopyProfile(TqzvglTubeData &tube, int source, int sequence, int kind, int bend, int tag);
// Moves, or turns about the pivot, every point of the profile; nothing for an index outside the
// list, and no turn when all three angles are 0.
void TranslateProfile(TqzvglTubeData &tube, int profile, double dx, double dy, double dz);
void RotateProfile(TqzvglTubeData &tube, int profile, double a1, double a2, double a3, double px, double py,
                   double pz);
// Scales the profile's points about the origin from its current scale to s and stores s; nothing
// when that factor is not a finite number.
void ScaleProfile(TqzvglTubeData &tube, int profile, double s);
// d, or the circumscribed diameter d / sin 45 degrees of a square section.
double SectionDiameter(const TqzvglTubeData &tube, double d);

} // namespace lumetra
