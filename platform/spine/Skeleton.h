#pragma once

#include <string>
#include <vector>

#include "spine/Color.h"

namespace spine {

class SkeletonData;
class Bone;
class Slot;
class Skin;
class Attachment;

// One posable instance of skeleton data: bones with their local and world
// transforms, slots in draw order, the current skin, a clock and a root
// position and scale.
class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* getData() const { return _data; }
    const std::vector<Bone*>& getBones() const { return _bones; }
    const std::vector<Slot*>& getSlots() const { return _slots; }
    std::vector<Slot*>& getDrawOrder() { return _drawOrder; }
    Bone* getRootBone() const { return _bones.empty() ? nullptr : _bones[0]; }

    // Bones in parent-first order, so the world transforms cascade.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    Bone* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;

    Skin* getSkin() const { return _skin; }
    // False (and no change) when the data has no skin of that name; an empty
    // name removes the skin.
    bool setSkin(const std::string& name);
    // Slots showing an attachment of the old skin get the new skin's
    // attachment of the same name; without an old skin, slots get the new
    // skin's attachment for their set-up attachment name.
    void setSkin(Skin* newSkin);

    // The current skin's attachment, else the default skin's; null when neither has it.
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    // False when the slot is unknown or the (non-empty) attachment is not found.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    Color& getColor() { return _color; }
    float getX() const { return _x; }
    void setX(float v) { _x = v; }
    float getY() const { return _y; }
    void setY(float v) { _y = v; }
    void setPosition(float x, float y) { _x = x, _y = y; }
    float getScaleX() const { return _scaleX; }
    void setScaleX(float v) { _scaleX = v; }
    float getScaleY() const { return _scaleY; }
    void setScaleY(float v) { _scaleY = v; }

    float getTime() const { return _time; }
    void setTime(float t) { _time = t; }
    void update(float delta) { _time += delta; }

private:
    SkeletonData* _data;
    std::vector<Bone*> _bones;
    std::vector<Slot*> _slots;
    std::vector<Slot*> _drawOrder;
    Skin* _skin = nullptr;
    Color _color;
    float _x = 0, _y = 0, _scaleX = 1, _scaleY = 1;
    float _time = 0;
};

}  // namespace spine
