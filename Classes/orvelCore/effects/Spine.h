#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/NullClass.h"

namespace spine {
class Animation;
class AnimationState;
class Bone;
class Event;
class EventData;
class RotateTimeline;
class Skeleton;
class Skin;
class Slot;
class TrackEntry;
}  // namespace spine

namespace kx {

class SkeletonAnimation;
struct AnimationID;

// The skeletal-animation node the game uses: one kx::SkeletonAnimation child
// (the skeleton) under a node with cascaded opacity and colour, so fading or
// tinting this node fades or tints the skeleton and everything hung on its
// slots. Made by skeleton name (or animation id); no animation plays until
// setAnimation.
//
// Listeners run on the engine thread. Deferred ones are queued to the
// engine's run-on-engine-thread queue at the event and run between frames,
// only while this node exists (a life token); they get a snapshot of the
// track entry taken at the event (track, animation, loop, times), valid
// during the call, because by then the runtime may have given the entry to
// another animation. Immediate functions run inside the skeleton's update
// with the live entry. Each listener kind holds one listener; setting one
// replaces the earlier.
class Spine : public engine::Node {
public:
    using EntryFunction = std::function<void(spine::TrackEntry* entry)>;
    using EventFunction = std::function<void(spine::TrackEntry* entry, spine::Event* event)>;
    using EventNameFunction = std::function<void(spine::TrackEntry* entry, const std::string& eventName)>;

    // ---- What the game uses -----------------------------------------------------

    // A new node of the skeleton, or null when the skeleton or its atlas
    // cannot be loaded. An empty atlas name means the atlas named like the
    // skeleton, or the one "EFFECT/atlas.map" names for it. The skeleton data
    // comes from kx::EditorDataManager's cache, which is keyed by skeleton
    // name only: once a skeleton is loaded, a request naming another atlas
    // gets the data loaded first.
    static Spine* create(const std::string& name, const std::string& atlasName);
    // Replaces what plays on the track; null (and no change) for an unknown
    // animation.
    spine::TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // On every completion (each loop of a looping animation included) the
    // immediate function runs at once and the deferred one later, while the
    // node exists. An empty deferred function clears the listener (the
    // immediate one is then dropped too).
    void setCompleteListener(const EntryFunction& deferred, const EntryFunction& immediate);
    // False (and no change) for a skin the skeleton does not have.
    bool setSkin(const std::string& skinName);
    // Hangs the node on the slot: it follows the slot's bone, colour and
    // opacity and draws at the slot's place. False for a null node or an
    // unknown slot.
    bool addSlotChild(const std::string& slotName, engine::Node* node);

    // ---- Creation and set-up ----------------------------------------------------

    // The skeleton of the id's animation class, playing the id's action on
    // track 0 (looping when the id's play state is 0); null without skeleton
    // data for the class.
    static Spine* create(const AnimationID& id);
    bool initWithFile(const std::string& name, const std::string& atlasName);
    // Takes the skeleton node as its skeleton; false for null.
    bool initWithAnimation(SkeletonAnimation* skeleton);
    bool initWithData(const AnimationID& id);
    // A new node over a clone of the skeleton; null when it cannot be cloned.
    Spine* clone() const;

    ~Spine() override;

    // ---- Animations -------------------------------------------------------------

    // The id's action index names the animation (through the class's action
    // table).
    spine::TrackEntry* setAnimation(int trackIndex, const AnimationID& id, bool loop);
    spine::TrackEntry* setAnimation(int trackIndex, const AnimationID& id);
    spine::TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int trackIndex);
    // The track's entry stops looping: it ends at the end of its present loop.
    void breakTrack(int trackIndex);
    void setTimeScale(float scale);
    float getTimeScale() const;
    // Stops and restarts the skeleton's per-frame update.
    void pauseAnimation();
    void resumeAnimation();
    spine::TrackEntry* reverseAnimation(int trackIndex);
    spine::TrackEntry* nextAnimation(int trackIndex);
    spine::AnimationState* getState() const;
    spine::Skeleton* getSkeleton() const;
    SkeletonAnimation* getSkeletonAnimation() const { return _skeleton; }
    int getAnimationsCount() const;

    float getAnimationDuration(spine::TrackEntry* entry) const;
    float getAnimationDuration(spine::Animation* animation) const;
    // 0 for an unknown name.
    float getAnimationDuration(const std::string& name) const;
    // The entry's animation name; with a null entry, the one of track 0
    // (empty when nothing plays there).
    std::string getAnimationName(spine::TrackEntry* entry) const;

    // ---- Lookups ------------------------------------------------------------------

    spine::Animation* findAnimation(const std::string& name) const;
    spine::Bone* findBone(const std::string& name) const;
    spine::Slot* findSlot(const std::string& name) const;
    spine::Skin* findSkin(const std::string& name) const;
    spine::EventData* findEventData(const std::string& name) const;
    spine::Event* findEvent(spine::TrackEntry* entry, const std::string& name) const;
    spine::EventData* findSoundEventData() const;
    spine::EventData* findSoundEventData(const std::string& name) const;
    spine::Event* findSoundEvent(spine::TrackEntry* entry) const;
    spine::Event* findSoundEvent(spine::TrackEntry* entry, const std::string& name) const;
    // The time of findEvent (entry, name); 0 when there is none.
    float getEventTime(spine::TrackEntry* entry, const std::string& eventName) const;

    // ---- Slots --------------------------------------------------------------------

    // The slot's node (made on demand) or, find form, null when not made.
    engine::Node* getSlotNode(const std::string& slotName);
    engine::Node* findSlotNode(const std::string& slotName) const;
    // The first node hung on the slot, or null.
    engine::Node* getSlotChild(const std::string& slotName) const;
    void removeSlotChild(const std::string& slotName, bool cleanup = true);
    // Takes the first node hung on the slot off it and gives it: with
    // cleanup false it carries one more reference, which the caller gives
    // back; with cleanup true it lives to the end of the frame. Null when
    // none.
    engine::Node* shiftSlotChild(const std::string& slotName, bool cleanup = false);
    // The nodes hung on the slot, each with one more reference that the
    // caller gives back.
    std::vector<engine::Node*> getSlotChildren(const std::string& slotName) const;
    void removeSlotAllChildren(const std::string& slotName, bool cleanup = true);
    engine::Vec2 getSlotPosition(const std::string& slotName) const;
    engine::Vec2 getBonePosition(const std::string& boneName) const;
    // 0 for an unknown bone.
    float getBoneWorldX(const std::string& boneName) const;

    // The skeleton's x (y) scale becomes -1 when flipped, else 1.
    void setSkeletonFlipX(bool flip);
    void setSkeletonFlipY(bool flip);
    float getSkeletonFlipX() const;

    // ---- Run-time changes (kx::SkeletonAnimation) ------------------------------

    spine::Animation* createAnimation(const std::string& newName, const std::string& sourceName);
    virtual spine::RotateTimeline* addRotateTimeline(spine::TrackEntry* entry, const std::string& slotName,
                                                     const std::vector<std::pair<float, float>>& pairs);
    bool setAttachmentImage(const std::string& slotName, const std::string& imageName);
    bool setAttachmentImage(const std::string& slotName, const std::string& attachmentName,
                            const std::string& imageName);
    void setAliasTexParameters();

    // ---- Listeners (all deferred; an empty function clears) --------------------

    void setStartListener(const EntryFunction& listener);
    void setEndListener(const EntryFunction& listener);
    // Key-frame events that play a sound never reach it.
    void setEventListener(const EventFunction& listener);
    void setEventNameListener(const EventNameFunction& listener);
    // For one entry only; an empty function gives the entry a listener that
    // does nothing.
    void setTrackCompleteListener(spine::TrackEntry* entry, const EntryFunction& listener);

protected:
    Spine();

private:
    void takeSkeleton(SkeletonAnimation* skeleton);
    // A runtime listener that queues the call with a snapshot of the entry.
    EntryFunction deferredEntryListener(const EntryFunction& deferred,
                                                  const EntryFunction& immediate = nullptr) const;

    SkeletonAnimation* _skeleton = nullptr;
    LifeToken _token;
};

}  // namespace kx
