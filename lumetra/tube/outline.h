// The flat drawing of the tube: silhouette and wall lines of every straight and bend, and the
// circles of straights seen end-on.
#pragma once

namespace lumetra {

class TqzvglTubeData;

void BuildOutlineNodes(TqzvglTubeData &tube);
void BuildEndViews(TqzvglTubeData &tube);

} // namespace lumetra
