#pragma once

namespace kx {
class Spine;
}

// Debug helper: logs "slot names: " and the skeleton's slot names joined by
// ","; nothing for null.
void PrintSlotName(kx::Spine* spine);
