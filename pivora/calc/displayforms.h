// Conversions between the internal form of the bender data (incremental lengths and rotations)
// and the form the grid shows under the calculation setup: absolute lengths (for draw or
// compression bending, counted back from the cut length) and absolute rotations.
#pragma once

#include "pivora/model/calcsetup.h"
#include "pivora/model/lra.h"

namespace pivora {

// Display gets as many rows as Internal; A and CLR are copied for the bend rows, L of every row
// and R of the bend rows are written in the display form.
void InternalToDisplayLRA(const TLRAList &internal, TLRAList &display, const TCalcSetupData &setup,
                          long double cutLength);

// The inverse, over the rows Internal already has; R, A and CLR of its last row are left alone.
void DisplayToInternalLRA(const TLRAList &display, TLRAList &internal, const TCalcSetupData &setup,
                          long double cutLength);

// Sets the final straight so that the centreline length equals the cut length (2 rows or more).
void CalcLastLengthFromCutLength(TLRAList &data, long double cutLength);

} // namespace pivora
