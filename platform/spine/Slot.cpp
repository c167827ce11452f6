/*
 * Holds a slot's live colour and attachment and resets both from its SlotData.
 */
#include "spine/Slot.h"

#include "spine/Bone.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"

namespace spine {

Slot::Slot(SlotData& data, Bone& bone) : _data(data), _bone(bone) { _color = data.getColor(); }

Skeleton& Slot::getSkeleton() const { return _bone.getSkeleton(); }

void Slot::setAttachment(Attachment* attachment) { _attachment = attachment; }

void Slot::setToSetupPose() {
    _color = _data.getColor();
    const std::string& name = _data.getAttachmentName();
    // Looked up by name on each reset, so the skeleton's current skin decides the result.
    _attachment = name.empty() ? nullptr : getSkeleton().getAttachment(_data.getIndex(), name);
}

}  // namespace spine
