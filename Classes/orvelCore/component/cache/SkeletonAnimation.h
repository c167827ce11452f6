#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "spine/SkeletonAnimation.h"

namespace engine {
class Node;
}

namespace spine {
class AtlasRegion;
class EventData;
class RegionAttachment;
class Skin;
class Slot;
class Timeline;
class RotateTimeline;
}  // namespace spine

namespace kx {

class ClippingNode;
class SpineAnimationData;

// The framework's skeleton node over the runtime's animation node. On top of
// playing it:
// - key-frame events that carry an audio path play (volume above 0) or stop
//   (volume 0 or less) that sound through kx::SoundManager and reach no
//   listener;
// - slot nodes: a node per slot, made on demand, that follows the slot's bone
//   (position, rotation, scale) and colour and is drawn at the slot's place in
//   the draw order, so what callers hang under it appears between that slot
//   and the next. Each slot node sits in a clipping node of its own (a child
//   of the skeleton node, drawn only from the renderer's hooks), which a
//   clipping attachment covering the slot makes clip;
// - run-time changes of animations: rotate time lines, attachment images and
//   copies of animations (changes to animations and attachments reach every
//   node over the same skeleton data).
//
// Made from the shared skeleton data of kx::EditorDataManager's cache (held
// while the node lives) or, as the runtime's node, from raw data or files.
class SkeletonAnimation : public spine::SkeletonAnimation {
public:
    // The skeleton data of kx::EditorDataManager::getSpineAnimationDataBy
    // (name, atlas name); null when it cannot be loaded.
    static SkeletonAnimation* createWithFile(const std::string& name, const std::string& atlasName);
    // Null for null data. The node holds the data and does not own the
    // runtime's skeleton data.
    static SkeletonAnimation* createWithData(const std::shared_ptr<SpineAnimationData>& data);
    static SkeletonAnimation* createWithData(spine::SkeletonData* skeletonData, bool ownsSkeletonData = false);
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                 float scale = 1);

    ~SkeletonAnimation() override;

    // A new node over the same skeleton data at this node's time; null when
    // this node owns its skeleton data.
    SkeletonAnimation* clone() const;
    const std::shared_ptr<SpineAnimationData>& getData() const { return _data; }

    // False (and no change) when the skeleton data has no skin of that name.
    bool setSkin(const std::string& skinName);
    bool setSkin(const char* skinName);
    spine::Skin* getSkin() const;
    const std::vector<spine::Skin*>& getSkins() const;

    // Slot clip nodes are visited from the renderer's hooks only.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    bool visitable(const engine::Node* node) const;

    // Renderer hooks: clipStart gives the slot clip nodes between a clipping
    // slot and its end slot the clipping polygon as stencil; clipEnd poses the
    // slot's node and draws it.
    void clipEnd(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                 spine::Slot* slot) override;
    void clipStart(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                   spine::Slot* slot) override;
    void onAnimationStateEvent(spine::TrackEntry* entry, spine::EventType type, spine::Event* event) override;

    // The skeleton's time in the node's own seconds (the skeleton's time
    // divided by the time scale; the skeleton's time while that is 0).
    virtual float getTime() const;
    // Advances the node by t seconds, as a frame of t would.
    virtual void setTime(float t);

    virtual spine::Skin* findSkin(const std::string& name) const;
    virtual spine::EventData* findEventData(const std::string& name) const;
    // The first event of that name, in time-line order, of the entry's
    // animation; null when none.
    virtual spine::Event* findEvent(spine::TrackEntry* entry, const std::string& name) const;
    using spine::SkeletonRenderer::findSlot;
    // Null for an index outside the slots.
    virtual spine::Slot* findSlot(int slotIndex) const;
    // The first event data with an audio path; the named one when it has one.
    virtual spine::EventData* findSoundEventData() const;
    virtual spine::EventData* findSoundEventData(const std::string& name) const;
    // The first event of the entry's animation that plays a sound: of the
    // given name, or of any sound event data in the skeleton data's order.
    virtual spine::Event* findSoundEvent(spine::TrackEntry* entry) const;
    virtual spine::Event* findSoundEvent(spine::TrackEntry* entry, const std::string& name) const;

    // Replaces the rotate time line of the slot's bone in the entry's
    // animation by one keyed at the given (time, angle) pairs, each angle
    // added to the bone's current local rotation; the animation grows by the
    // last time. Null for an unknown slot or no pairs (the bone's rotate time
    // line is removed all the same).
    virtual spine::RotateTimeline* addRotateTimeline(spine::TrackEntry* entry, const std::string& slotName,
                                                     const std::vector<std::pair<float, float>>& pairs);

    // Gives a region attachment of the slot another picture: an image file
    // (through the texture cache) or, when that does not load, a sprite frame
    // of that name; with an empty image name, the attachment's own region of
    // the shared data's atlas. The attachment is the slot's current one, or
    // else the one of that name (the slot's name when empty). False when the
    // slot is unknown or its bone inactive, when neither is a region
    // attachment with a texture, when the image is the texture the
    // attachment already has, or when nothing of that name is found. The
    // texture shown is held for the attachment (AttachmentTextures).
    virtual bool setAttachmentImage(const std::string& slotName, const std::string& imageName);
    virtual bool setAttachmentImage(const std::string& slotName, const std::string& attachmentName,
                                    const std::string& imageName);
    // The attachment shows the region: texture coordinates (with rotation),
    // region offsets, size and original size; its corner offsets follow. The
    // attachment's own place and size stay.
    static void updateAttachment(spine::RegionAttachment* attachment, const spine::AtlasRegion& region);
    // Every page texture of the node's own atlas, or else of the shared
    // data's, samples the nearest texel.
    void setAliasTexParameters();

    // Slot nodes by slot index, name or slot. find* makes nothing; get* makes
    // the slot's clip node and slot node when missing (null for an empty or
    // unknown name, a null slot or an index outside the slots); remove*
    // empties the slot's clip node (the slot node and what hangs on it go),
    // which stays.
    virtual engine::Node* findSlotNode(int slotIndex) const;
    virtual engine::Node* findSlotNode(const std::string& slotName) const;
    virtual engine::Node* findSlotNode(spine::Slot* slot) const;
    virtual engine::Node* getSlotNode(int slotIndex);
    virtual engine::Node* getSlotNode(const std::string& slotName);
    virtual engine::Node* getSlotNode(spine::Slot* slot);
    virtual void removeSlotNode(int slotIndex);
    virtual void removeSlotNode(const std::string& slotName);
    virtual void removeSlotNode(spine::Slot* slot);
    ClippingNode* findClipNode(int slotIndex) const;
    ClippingNode* findClipNode(const std::string& slotName) const;
    ClippingNode* findClipNode(spine::Slot* slot) const;
    ClippingNode* getClipNode(int slotIndex);
    ClippingNode* getClipNode(const std::string& slotName);
    ClippingNode* getClipNode(spine::Slot* slot);

    // World position (in the node's space) of the slot's bone or of the bone;
    // (0, 0) when not found.
    engine::Vec2 getSlotPosition(const std::string& slotName) const;
    engine::Vec2 getBonePosition(const std::string& boneName) const;

    // Time lines of an entry's animation. Kinds by timelineType: rotate 0,
    // translate 1, scale 2, shear 3, attachment 4, colour 5, deform 6, event
    // 7, draw order 8, IK constraint 9, transform constraint 10, path
    // constraint position 11, spacing 12, mix 13, two-colour 14, else -1.
    static void addTimeline(spine::TrackEntry* entry, spine::Timeline* timeline, float duration);
    static void removeTimeline(spine::TrackEntry* entry, spine::Timeline* timeline);
    static float getTimelineDuration(const spine::Timeline* timeline);
    static int timelineType(const spine::Timeline* timeline);

    // Appends to the skeleton data an animation of the new name: a fresh read
    // of the source animation from the skeleton file (shared data only), or
    // an empty one when there is no such animation or it cannot be read.
    spine::Animation* createAnimation(const std::string& newName, const std::string& sourceName);
    // A node holding a sprite of the polygon's solid white shape, anchored at
    // its lower-left corner (the points shifted to start at their box's).
    static engine::Node* createStencil(const std::vector<engine::Vec2>& points);

    // The track's current entry plays the other way from its near end; null
    // for an empty track.
    virtual spine::TrackEntry* reverseAnimation(int trackIndex);
    // Moves the track's current entry to its end so the queued one takes
    // over; gives the queued entry, null when there is none.
    virtual spine::TrackEntry* nextAnimation(int trackIndex);
    virtual void checkTrackIndex(int trackIndex, const std::string& name);
    // What clipEnd does.
    virtual void drowSlotNode(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                              spine::Slot* slot);

protected:
    SkeletonAnimation();

private:
    bool growClipNodes();

    std::shared_ptr<SpineAnimationData> _data;
    // By slot index; empty until the first slot or clip node is asked for.
    std::vector<ClippingNode*> _slotClipNodes;
    // Audio path -> id of the sound its event last started.
    std::map<std::string, int> _soundIds;
};

}  // namespace kx
