#include "lumetra/tube/outline.h"

// Placeholder until the outline builder lands: builds nothing.
namespace lumetra {

void BuildOutlineNodes(TqzvglTubeData &) {}
void BuildEndViews(TqzvglTubeData &) {}

} // namespace lumetra
