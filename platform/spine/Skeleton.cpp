/*
 * Builds the bones and slots of one skeleton from its data, owns them, and resets, looks up and
 * dresses them. Bones and slots are stored in the order of the data's lists, and a bone's data
 * index is used directly as its position here, so the two must agree. Name lookups scan for an
 * index and the index then selects the object. The data, skins and attachments are borrowed: the
 * destructor deletes only slots and bones.
 */
#include "spine/Skeleton.h"

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"

namespace spine {

Skeleton::Skeleton(SkeletonData* data) : _data(data) {
    // Null data leaves a skeleton with no bones or slots; name lookups then give null or -1.
    if (!_data) return;
    _bones.reserve(data->getBones().size());
    for (BoneData* bd : data->getBones()) {
        // The reader guarantees parents come first.
        Bone* parent = bd->getParent() ? _bones[size_t(bd->getParent()->getIndex())] : nullptr;
        Bone* bone = new Bone(*bd, *this, parent);
        // Links the child into its parent here, so the tree is complete once the loop ends.
        if (parent) parent->getChildren().push_back(bone);
        _bones.push_back(bone);
    }
    _slots.reserve(data->getSlots().size());
    // Needs the finished bone list, since each slot is bound to its bone by reference.
    for (SlotData* sd : data->getSlots()) _slots.push_back(new Slot(*sd, *_bones[size_t(sd->getBoneData().getIndex())]));
    _drawOrder = _slots;
    setSlotsToSetupPose();
}

Skeleton::~Skeleton() {
    // Deleted through _slots alone: _drawOrder holds the same pointers, and freeing both lists
    // would free each slot twice.
    for (Slot* s : _slots) delete s;
    for (Bone* b : _bones) delete b;
}

void Skeleton::updateWorldTransform() {
    for (Bone* b : _bones) b->updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone* b : _bones) b->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // Drops any reordering made through getDrawOrder().
    _drawOrder = _slots;
    for (Slot* s : _slots) s->setToSetupPose();
}

Bone* Skeleton::findBone(const std::string& name) const {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : _bones[size_t(i)];
}

int Skeleton::findBoneIndex(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i]->getData().getName() == name) return int(i);
    return -1;
}

Slot* Skeleton::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : _slots[size_t(i)];
}

int Skeleton::findSlotIndex(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i]->getData().getName() == name) return int(i);
    return -1;
}

bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        setSkin(static_cast<Skin*>(nullptr));
        return true;
    }
    Skin* skin = _data ? _data->findSkin(name) : nullptr;
    if (!skin) return false;
    setSkin(skin);
    return true;
}

void Skeleton::setSkin(Skin* newSkin) {
    // Setting the current skin again changes nothing, so attachments swapped by hand survive.
    if (newSkin == _skin) return;
    if (newSkin) {
        if (_skin) {
            newSkin->attachAll(*this, *_skin);
        } else {
            for (size_t i = 0; i < _slots.size(); ++i) {
                const std::string& name = _slots[i]->getData().getAttachmentName();
                // Slots without a set-up attachment name keep what they show, as do those whose
                // name the new skin lacks.
                if (name.empty()) continue;
                if (Attachment* a = newSkin->getAttachment(i, name)) _slots[i]->setAttachment(a);
            }
        }
    }
    // Assigned last because attachAll() above needs the old skin. With a null skin the slots keep
    // their present attachments; only later lookups change.
    _skin = newSkin;
}

Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    return getAttachment(findSlotIndex(slotName), attachmentName);
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const {
    // The negative check also catches the -1 that the name overload passes on for an unknown slot.
    if (slotIndex < 0 || attachmentName.empty() || !_data) return nullptr;
    if (_skin)
        if (Attachment* a = _skin->getAttachment(size_t(slotIndex), attachmentName)) return a;
    Skin* def = _data->getDefaultSkin();
    return def ? def->getAttachment(size_t(slotIndex), attachmentName) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int i = findSlotIndex(slotName);
    if (i < 0) return false;
    // Stays null for an empty name, which clears the slot. A name that is not found returns before
    // the slot is touched.
    Attachment* a = nullptr;
    if (!attachmentName.empty()) {
        a = getAttachment(i, attachmentName);
        if (!a) return false;
    }
    _slots[size_t(i)]->setAttachment(a);
    return true;
}

}  // namespace spine
