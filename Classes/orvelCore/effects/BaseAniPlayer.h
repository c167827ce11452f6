#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/AniPlayType.h"

namespace engine {
class GLProgramState;
}

namespace kx {

struct AnimationID;

// The inner player of kx::AniPlayer: a clip player (kx::ClipAniPlayer, kind
// 1) or a skeletal player (kx::SpineAniPlayer, kind 2). This base holds what
// both share and gives the neutral answer to everything a kind does not
// support (0, false, null, an empty rectangle, nothing done).
//
// The kind is chosen from the asset files of the animation's file name: a
// clip file "ANIMATION/<name>.actor" makes a clip player, else a skeleton
// action file "ANIMATION/<name>.sp" makes a skeletal player, else there is
// none.
//
// Engine thread only. Deferred work of a player (a reset to other data, the
// removal of a replaced node) is queued on the engine thread and checks the
// player's life token first.
class BaseAniPlayer : public engine::Node {
public:
    using PlayOverFunction = std::function<void(void*)>;
    using EventNameFunction = std::function<void(const std::string&)>;
    using TranslateFunction = std::function<std::string(const std::string&)>;
    using Polygon = std::vector<engine::Vec2>;

    // Player kinds, as getPlayerType gives them.
    enum : int { kNoPlayer = 0, kClipPlayer = 1, kSpinePlayer = 2 };

    // The name the scene configuration gives a class it does not list.
    static constexpr const char* kUnknownFileName = "__cantFind__";

    // The inner player of the right kind for the animation class (or file
    // name), autoreleased; null when the class has neither file or its data
    // does not load.
    static BaseAniPlayer* create(const AnimationID& id);
    static BaseAniPlayer* create(int aniClass, int actionId, int sequenceId, bool selfUpdate, AniPlayState state,
                                 AniPlayType type);
    static BaseAniPlayer* create(const std::string& fileName, int actionId, int sequenceId, bool selfUpdate,
                                 AniPlayState state, AniPlayType type);
    // 1 when the class has a clip file, 2 when it has only a skeleton action
    // file, 0 otherwise.
    static int getPlayerType(const AnimationID& id);
    static int getPlayerTypeByFileName(const std::string& fileName);

    ~BaseAniPlayer() override;

    void setGLProgramState(engine::GLProgramState* state) override;

    // ---- The inner player's own operations, in slot order ---------------------

    virtual int getPlayerType() const;
    virtual engine::GLProgramState* getBaseGLProgramState() const;
    // A new player showing the same animation, autoreleased; null here.
    virtual BaseAniPlayer* clone(bool deep) const;
    // Back to the initial action.
    virtual void reset();
    virtual void resetAnimation(const AnimationID& id);
    virtual void setPlayState(AniPlayState state, bool reset);
    virtual void setPlayType(AniPlayType type, bool reset);
    virtual void autoSetSequenceID();
    virtual void setActionID(int actionId, bool force, int track);
    virtual int getActionCount() const;
    virtual int getSequenceCount() const;
    virtual int getSequenceCount(int actionId) const;
    virtual void setSequenceID(int sequenceId);
    virtual int getSuitChangeID(int imageIndex) const;
    virtual void setSuitChange(int imageIndex, int alternativeIndex);
    virtual void clearSuitChangeData();
    // Stores the flag; a change marks a refresh.
    virtual void setFlippedX(bool flipped);
    virtual void breakTrack(int track);
    virtual void setEnablePlaySound(bool enable);
    // Stores the flag; true schedules the node's per-frame update, false
    // unschedules it.
    virtual void setSelfUpdate(bool selfUpdate);
    virtual bool isKeyFrameDataNeedToDeal() const;
    // Key-frame data: base types 0 to 3 (kx::AnimationData::KeyFrameBaseType),
    // custom types and custom zones, of the current action and sequence or of
    // the given ones. 0, the rectangle (-1, -1, -1, -1) or false when absent.
    virtual int getKeyFrameBaseData(int type) const;
    virtual int getKeyFrameBaseData(int actionId, int sequenceId, int type) const;
    virtual int getKeyFrameCustomData(int customType) const;
    virtual int getKeyFrameCustomData(int actionId, int sequenceId, int customType) const;
    virtual engine::Rect getKeyFrameCustomZoneData(int zoneType) const;
    virtual engine::Rect getKeyFrameCustomZoneData(int actionId, int sequenceId, int zoneType) const;
    virtual bool isKeyFrameBaseDataExist(int type) const;
    virtual bool isKeyFrameCustomDataExist(int customType) const;
    virtual bool isKeyFrameCustomZoneDataExist(int zoneType) const;
    virtual bool isKeyFrameBaseDataExist(int actionId, int sequenceId, int type) const;
    virtual bool isKeyFrameCustomDataExist(int actionId, int sequenceId, int customType) const;
    virtual bool isKeyFrameCustomZoneDataExist(int actionId, int sequenceId, int zoneType) const;
    virtual engine::Rect getAttackBox() const;
    virtual engine::Rect getCollisionBox() const;
    // Lengthens the current sequence once (clip player) or holds the
    // skeleton still (skeletal player); stored here.
    virtual void setExDuration(int frames);
    virtual void setShowColAtkBoxRect(bool show);
    virtual void setShowCustomZoneBox(int zoneType, bool show, const engine::Color4F& colour);
    // Stored here.
    virtual void setPlayOverFunction(const PlayOverFunction& function);
    // Nothing here.
    virtual void setEventNameListener(const EventNameFunction& listener);
    // Stores the flag (on) and the function.
    virtual void setCustomBlendFunc(const engine::BlendFunc& blend);
    virtual void setPlayRate(float rate);
    virtual float getPlayRate() const;
    // Stores the translation of image paths; the skin name is for skeletal
    // players.
    virtual void setI18nFunc(const TranslateFunction& translate, const std::string& skinName);
    // Polygons of the bounding boxes of that name (any name when empty); none
    // here.
    virtual std::vector<Polygon> getCollisionPolygons(const std::string& name) const;

    // ---- Shared state ----------------------------------------------------------

    // Replaces the suit changes (image index -> alternative index).
    void setSuitChangeMap(const std::map<int, int>& suitChanges);
    const std::map<int, int>& getSuitChangeMap() const { return _suitChanges; }

    // Set by the owner: with the flag on, a player whose parent is hidden
    // does not advance.
    void setStopWhenParentHidden(bool stop) { _stopWhenParentHidden = stop; }
    bool isStopWhenParentHidden() const { return _stopWhenParentHidden; }

    int getAniClass() const { return _aniClass; }
    int getActionID() const { return _actionId; }
    int getInitActionID() const { return _initActionId; }
    int getSequenceID() const { return _sequence; }
    float getElapsed() const { return _elapsed; }
    int getExDuration() const { return _exDuration; }
    bool isPlayOver() const { return _playOver; }
    bool isNeedRefresh() const { return _needRefresh; }
    AniPlayState getPlayState() const { return _playState; }
    AniPlayType getPlayType() const { return _playType; }
    bool isSelfUpdate() const { return _selfUpdate; }
    bool isFlippedX() const { return _flippedX; }
    bool isEnablePlaySound() const { return _playSound; }
    bool hasCustomBlendFunc() const { return _customBlend; }
    const engine::BlendFunc& getCustomBlendFunc() const { return _blendFunc; }
    const TranslateFunction& getI18nFunc() const { return _translate; }
    const PlayOverFunction& getPlayOverFunction() const { return _playOverFunction; }
    const LifeToken& getLifeToken() const { return _token; }

protected:
    BaseAniPlayer();

    bool _selfUpdate = true;
    bool _flippedX = false;
    bool _playSound = true;
    int _aniClass = 0;
    int _actionId = 0;
    int _initActionId = 0;
    int _sequence = 0;
    // In frame units.
    float _elapsed = 0.f;
    // Added to the elapsed time by every clip step.
    float _stepIncrement = 1.f;
    int _exDuration = 0;
    bool _playOver = false;
    bool _needRefresh = true;
    AniPlayState _playState = PlayLoop;
    AniPlayType _playType = PlayForward;
    std::map<int, int> _suitChanges;
    PlayOverFunction _playOverFunction;
    bool _customBlend = false;
    engine::BlendFunc _blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    TranslateFunction _translate;
    bool _stopWhenParentHidden = false;
    float _playRate = 1.f;
    LifeToken _token;
};

}  // namespace kx
