/*
 * Walks the skeleton's slots in order and logs their names as one line; a spine without a skeleton
 * still logs the prefix, with an empty list.
 */
#include "foundation/PrintSlotName.h"

#include <string>

#include "engine/base/Log.h"
#include "orvelCore/effects/Spine.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"

void PrintSlotName(kx::Spine* spine) {
    if (!spine) return;
    std::string names;
    if (spine::Skeleton* skeleton = spine->getSkeleton()) {
        for (spine::Slot* slot : skeleton->getSlots()) {
            if (!names.empty()) names += ",";
            names += slot->getData().getName();
        }
    }
    engine::log("slot names: %s", names.c_str());
}
