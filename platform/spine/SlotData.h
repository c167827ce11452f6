/*
 * Plain set-up values that each Slot made from them reads back: the constructor copies the colour,
 * and a pose reset copies it again and resolves the attachment name.
 */
#pragma once

#include <string>

#include "spine/BlendMode.h"
#include "spine/Color.h"

namespace spine {

class BoneData;

// The set-up state of a slot: its bone, colour, attachment name and blending.
class SlotData {
public:
    SlotData(int index, const std::string& name, BoneData& boneData)
        : _index(index), _name(name), _boneData(boneData) {}

    int getIndex() const { return _index; }
    const std::string& getName() const { return _name; }
    BoneData& getBoneData() const { return _boneData; }
    Color& getColor() { return _color; }
    const Color& getColor() const { return _color; }
    const std::string& getAttachmentName() const { return _attachmentName; }
    void setAttachmentName(const std::string& n) { _attachmentName = n; }
    BlendMode getBlendMode() const { return _blendMode; }
    void setBlendMode(BlendMode m) { _blendMode = m; }

private:
    int _index;
    std::string _name;
    // Held by reference, so the bone data must outlive this object.
    BoneData& _boneData;
    Color _color;
    // Empty means that the slot shows nothing in the set-up pose.
    std::string _attachmentName;
    BlendMode _blendMode = BlendMode_Normal;
};

}  // namespace spine
