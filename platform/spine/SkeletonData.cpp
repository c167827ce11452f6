/*
 * Finds the parts of a skeleton by name and frees them when the skeleton is destroyed. The lookups
 * by name all go through one linear search that returns the first match. The index lookups build
 * on the bone and slot lookups and give -1 where those give null.
 */
#include "spine/SkeletonData.h"

#include "spine/Animation.h"
#include "spine/BoneData.h"
#include "spine/EventData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"

namespace spine {

namespace {
template <class T>
T* byName(const std::vector<T*>& items, const std::string& name) {
    // An empty name matches nothing, even an item whose own name is empty.
    if (name.empty()) return nullptr;
    for (T* item : items)
        if (item->getName() == name) return item;
    return nullptr;
}
}  // namespace

// Deletes in the reverse of the order in which the JSON reader builds the parts, with bones last,
// since slots are made from bones.
SkeletonData::~SkeletonData() {
    for (Animation* a : _animations) delete a;
    for (Skin* s : _skins) delete s;
    for (EventData* e : _events) delete e;
    for (SlotData* s : _slots) delete s;
    for (BoneData* b : _bones) delete b;
}

BoneData* SkeletonData::findBone(const std::string& name) const { return byName(_bones, name); }
SlotData* SkeletonData::findSlot(const std::string& name) const { return byName(_slots, name); }
Skin* SkeletonData::findSkin(const std::string& name) const { return byName(_skins, name); }
EventData* SkeletonData::findEvent(const std::string& name) const { return byName(_events, name); }
Animation* SkeletonData::findAnimation(const std::string& name) const { return byName(_animations, name); }

int SkeletonData::findBoneIndex(const std::string& name) const {
    BoneData* b = findBone(name);
    return b ? b->getIndex() : -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    SlotData* s = findSlot(name);
    return s ? s->getIndex() : -1;
}

Animation* SkeletonData::addAnimation(Animation* animation) {
    if (animation) _animations.push_back(animation);
    return animation;
}

}  // namespace spine
