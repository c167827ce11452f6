#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orvelCore/effects/BaseAniPlayer.h"

namespace kx {

class SkeletonAnimation;
class SpineAnimationData;

// The skeletal inner player: one kx::SkeletonAnimation child playing the
// animation that the skeleton's action table names for the action index.
// The play state decides the looping (1 plays once, 0 and 2 loop); the
// sequence and the play type are not used.
//
// A player in play state 1 marks itself over at the end of the animation
// (isPlayOver) unless the owner set a play-over function of its own, which
// then runs at every completion instead; setPlayState (1) puts the marker
// back in place of the owner's function.
//
// The skeleton runs on its own per-frame update. The player's update (made
// in onEnter) stops it while the parent is hidden when the owner asks for it
// (setStopWhenParentHidden) and lets it run again once the parent shows.
// setExDuration (n) holds the skeleton still for 2n drawn frames.
//
// A player whose action index names no animation has no skeleton: it draws
// nothing and its queries give the base's answers.
class SpineAniPlayer : public BaseAniPlayer {
public:
    // Given to every skeleton a player makes: opacity modifies colour.
    static bool bOpacityIsModifyRGB;

    // Null without skeleton data for the class (or file name, with the
    // skeleton's own atlas).
    static SpineAniPlayer* create(const AnimationID& id);
    static SpineAniPlayer* create(int aniClass, int actionId, int sequenceId, bool selfUpdate, AniPlayState state,
                                  AniPlayType type);
    static SpineAniPlayer* create(const std::string& fileName, int actionId, int sequenceId, bool selfUpdate,
                                  AniPlayState state, AniPlayType type);

    // Takes the data and makes the skeleton of the action (none for an action
    // without a name in the table). False for null data.
    bool init(const std::shared_ptr<SpineAnimationData>& data, int actionId, AniPlayState state);

    ~SpineAniPlayer() override;

    void setGLProgramState(engine::GLProgramState* state) override;
    void onEnter() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float delta) override;
    const engine::Color3B& getColor() const override;
    void setColor(const engine::Color3B& color) override;

    int getPlayerType() const override;
    engine::GLProgramState* getBaseGLProgramState() const override;
    BaseAniPlayer* clone(bool deep) const override;
    void reset() override;
    void resetAnimation(const AnimationID& id) override;
    void setPlayState(AniPlayState state, bool reset) override;
    void setActionID(int actionId, bool force, int track) override;
    int getActionCount() const override;
    // A change negates the skeleton's x scale (a horizontal mirror).
    void setFlippedX(bool flipped) override;
    void breakTrack(int track) override;
    // Stores the flag only: the skeleton runs on its own update.
    void setSelfUpdate(bool selfUpdate) override;
    engine::Rect getAttackBox() const override;
    engine::Rect getCollisionBox() const override;
    void setExDuration(int frames) override;
    // Becomes the skeleton's complete listener, called at once inside the
    // skeleton's update with the track entry; an empty function clears it.
    void setPlayOverFunction(const PlayOverFunction& function) override;
    // Called at once with the name of every key-frame event that plays no
    // sound; an empty function clears it.
    void setEventNameListener(const EventNameFunction& listener) override;
    void setCustomBlendFunc(const engine::BlendFunc& blend) override;
    // Also the skeleton's time scale.
    void setPlayRate(float rate) override;
    // Switches to the skin of that name when it is not empty; the function
    // is kept but not used.
    void setI18nFunc(const TranslateFunction& translate, const std::string& skinName) override;
    std::vector<Polygon> getCollisionPolygons(const std::string& name) const override;

    // Nodes hung on the skeleton's slots, as kx::Spine's operations of the
    // same names.
    bool addSlotChild(const std::string& slotName, engine::Node* node);
    engine::Node* getSlotChild(const std::string& slotName) const;
    engine::Node* shiftSlotChild(const std::string& slotName, bool cleanup = false);
    std::vector<engine::Node*> getSlotChildren(const std::string& slotName) const;
    void removeSlotAllChildren(const std::string& slotName, bool cleanup = true);

    // No camera manager exists here: always true.
    bool checkVisibilityInGameCamera() const;

    SkeletonAnimation* getSkeleton() const { return _skeleton; }
    const std::shared_ptr<SpineAnimationData>& getData() const { return _data; }
    // Whether the skeleton's own per-frame update is scheduled.
    bool isSkeletonRunning() const { return _skeletonRunning; }

protected:
    SpineAniPlayer() = default;

private:
    static SpineAniPlayer* createWithData(const std::shared_ptr<SpineAnimationData>& data, int aniClass,
                                          int actionId, AniPlayState state, bool selfUpdate);
    // Starts the action's animation on the track (looping unless the state
    // is 1); false when the skeleton has no animation of that name.
    bool startAnimation(const std::string& name, int track);
    // Gives the skeleton the listeners, blending and time scale set so far.
    void applyToSkeleton();
    // Marks the player over while it exists.
    PlayOverFunction overMarker();

    SkeletonAnimation* _skeleton = nullptr;
    std::shared_ptr<SpineAnimationData> _data;
    bool _skeletonRunning = true;
    EventNameFunction _eventNameListener;
};

}  // namespace kx
