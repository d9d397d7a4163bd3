// Moves of a tube's definition (its XYZ rows, axis triad and datum point) made before geometry is
// built from it: turning and shifting the whole tube, turning it so that one bend lies flat in
// the X-Y plane, and laying the whole tube out flat. Built geometry is left as it is; the next
// regeneration rebuilds it. Angles in degrees: a turn (a1, a2, a3) is X-Z by a1, then X-Y by a2,
// then Z-Y by a3.
#pragma once

namespace lumetra {

class TqzvglTubeData;

// Turns every XYZ row, the axis triad and the datum point about the pivot; the active point no
// longer counts as made true.
void RotateTube(TqzvglTubeData &tube, double a1, double a2, double a3, double px, double py, double pz);
// Shifts the rows, the axis triad and the datum point; flags stay.
void TranslateTube(TqzvglTubeData &tube, double dx, double dy, double dz);

// Turns the tube about XYZ row `point` so that its bend lies in a plane parallel to X-Y, the
// straight into it running along +X and the bend turning towards +Y; then turns it over (180
// degrees in the Y-Z plane) by mode: 0 when the rows before the bend end up below it, 1 never,
// 2 always; then applies the tube's TrueOrientation. Nothing for a row without a bend.
void MakeBendTrue(TqzvglTubeData &tube, int point, int mode);
// The same for bender row `row`, turned further by the row's rotation and so that the straight
// after the bend heads along +X.
void MakeBenderRowTrue(TqzvglTubeData &tube, int row);
// Makes bend 1 true and then lays every later row out at the Z of row 0, keeping each straight's
// length and each bend's angle: bends turn one way until the heading would reach 180 degrees and
// then the other way.
void BuildRotationView(TqzvglTubeData &tube);

} // namespace lumetra
