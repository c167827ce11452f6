#pragma once

#include "spine/Color.h"

namespace spine {

class SlotData;
class Bone;
class Skeleton;
class Attachment;

// A slot of a skeleton instance: what its bone shows and with which colour.
class Slot {
public:
    Slot(SlotData& data, Bone& bone);

    SlotData& getData() const { return _data; }
    Bone& getBone() const { return _bone; }
    Skeleton& getSkeleton() const;
    Color& getColor() { return _color; }
    const Color& getColor() const { return _color; }
    Attachment* getAttachment() const { return _attachment; }
    void setAttachment(Attachment* attachment);
    void setToSetupPose();

private:
    SlotData& _data;
    Bone& _bone;
    Color _color;
    Attachment* _attachment = nullptr;
};

}  // namespace spine
