/*
 * Holds the set-up data of a skeleton as lists of raw pointers that the destructor frees. A loader
 * fills the lists through the non-const getters or addAnimation, and users then look parts up by
 * name or walk the const lists. Pointers handed out are valid only while this object lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace spine {

class BoneData;
class SlotData;
class Skin;
class EventData;
class Animation;

// Everything read from a skeleton file: bones (parents first), slots in set-up
// draw order, skins, events and animations. Owns all of it.
class SkeletonData {
public:
    SkeletonData() = default;
    ~SkeletonData();
    // A copy would hold the same raw pointers, and both destructors would delete them.
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // The find methods give null, and the index forms -1, for an unknown or empty name.
    BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    EventData* findEvent(const std::string& name) const;
    Animation* findAnimation(const std::string& name) const;

    // A pointer pushed through a non-const getter is deleted by this object, so it must come from
    // new and be in one list once.
    std::vector<BoneData*>& getBones() { return _bones; }
    std::vector<SlotData*>& getSlots() { return _slots; }
    std::vector<Skin*>& getSkins() { return _skins; }
    std::vector<EventData*>& getEvents() { return _events; }
    std::vector<Animation*>& getAnimations() { return _animations; }
    const std::vector<BoneData*>& getBones() const { return _bones; }
    const std::vector<SlotData*>& getSlots() const { return _slots; }
    const std::vector<Skin*>& getSkins() const { return _skins; }
    const std::vector<EventData*>& getEvents() const { return _events; }
    const std::vector<Animation*>& getAnimations() const { return _animations; }

    // Takes ownership and appends; gives the animation back.
    Animation* addAnimation(Animation* animation);

    // Only a reference: the destructor does not delete this pointer, so the skin must also be in
    // _skins to be freed.
    Skin* getDefaultSkin() const { return _defaultSkin; }
    void setDefaultSkin(Skin* skin) { _defaultSkin = skin; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& n) { _name = n; }
    const std::string& getVersion() const { return _version; }
    void setVersion(const std::string& v) { _version = v; }
    const std::string& getHash() const { return _hash; }
    void setHash(const std::string& v) { _hash = v; }
    const std::string& getImagesPath() const { return _imagesPath; }
    void setImagesPath(const std::string& v) { _imagesPath = v; }
    const std::string& getAudioPath() const { return _audioPath; }
    void setAudioPath(const std::string& v) { _audioPath = v; }
    float getX() const { return _x; }
    float getY() const { return _y; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    void setBounds(float x, float y, float w, float h) { _x = x, _y = y, _width = w, _height = h; }

private:
    // A bone's or slot's own index is expected to equal its position here, as the index lookups
    // return the item's stored index.
    std::vector<BoneData*> _bones;
    std::vector<SlotData*> _slots;
    std::vector<Skin*> _skins;  // the default skin among them
    Skin* _defaultSkin = nullptr;
    std::vector<EventData*> _events;
    std::vector<Animation*> _animations;
    std::string _name, _version, _hash, _imagesPath, _audioPath;
    float _x = 0, _y = 0, _width = 0, _height = 0;
};

}  // namespace spine
