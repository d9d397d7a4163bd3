// The flat drawing of the tube: silhouette and wall lines of every straight and bend, and the
// circles of straights seen end-on. Every outline point lies in the X-Y plane (Z = 0).
#pragma once

#include "lumetra/engine/vertex.h"

#include <array>

namespace lumetra {

class TqzvglTubeData;

// Slots of an outline node (TqzvglOutlineNode): its points, flags and integers.
inline constexpr int kOutlineOuter1 = 0;
inline constexpr int kOutlineOuter2 = 1;
inline constexpr int kOutlineInner1 = 2;
inline constexpr int kOutlineInner2 = 3;
inline constexpr int kOutlineSide1 = 0;
inline constexpr int kOutlineSide2 = 1;
inline constexpr int kOutlineRunStart = 2;
inline constexpr int kOutlineRunEnd = 3;
inline constexpr int kOutlineEdgeNode = 4;
inline constexpr int kOutlineKindValue = 0;
inline constexpr int kOutlineBendValue = 1;

// Node kinds.
inline constexpr int kOutlineFirstStraight = 22;
inline constexpr int kOutlineStraight = 24;
inline constexpr int kOutlineArc = 40;

// An end view (TqzvglNormalizedArcPointer): integer 0 holds the tag, integer 1 the row the
// straight starts at.
inline constexpr int kEndViewTagValue = 0;
inline constexpr int kEndViewRowValue = 1;
inline constexpr int kEndViewTag = 160;

// The eight offset points of a pair of profile centres C1, C2, indexed [side][end]: side 0 lies
// in the direction θ + S, side 1 in θ - S; end 0 is at C1, end 1 at C2.
struct TqzvglOutlineOffsets {
    std::array<std::array<TqzvglVertexObject, 2>, 2> Outer;
    std::array<std::array<TqzvglVertexObject, 2>, 2> Inner;
};

// Offsets of the centres C1, C2 (diameters D1, D2) by half their diameter, and by half their
// diameter less the wall thickness, on both sides of the X-Y direction θ from C1 to C2 turned by
// ±S (S is ±90). When C1 and C2 coincide in X-Y, θ is the direction from F1 to F2 (and when
// those coincide too, the "no direction" angle of Angle2D). The wall form takes the wall
// thickness itself; the tube form takes the tube's.
TqzvglOutlineOffsets OutlineOffsets(double wall, const TqzvglVertexObject &c1, const TqzvglVertexObject &c2,
                                    double d1, double d2, double side, const TqzvglVertexObject &f1,
                                    const TqzvglVertexObject &f2);
TqzvglOutlineOffsets OutlineOffsets(const TqzvglTubeData &tube, const TqzvglVertexObject &c1,
                                    const TqzvglVertexObject &c2, double d1, double d2, double side,
                                    const TqzvglVertexObject &f1, const TqzvglVertexObject &f2);

// Appends the outline nodes of the tube's profiles, run by run: the first straight, each bend's
// arc and the straight after it. Nothing when the tube has no profile.
void BuildOutlineNodes(TqzvglTubeData &tube);

// Appends a circle, or a half circle and the arc the next straight leaves free, for each straight
// seen end-on (along Z within about 0.1 degree), and hides the profiles of the straights whose
// near end another straight covers. Nothing for fewer than 2 rows.
void BuildEndViews(TqzvglTubeData &tube);

} // namespace lumetra
