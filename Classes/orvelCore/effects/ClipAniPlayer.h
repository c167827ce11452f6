#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/base/Vec4.h"
#include "orvelCore/effects/AnimationData.h"
#include "orvelCore/effects/BaseAniPlayer.h"

namespace engine {
class DrawNode;
class Texture2D;
}  // namespace engine

namespace kx {

class SpriteEx;

// The clip inner player: one clip animation (kx::AnimationData) shown as a
// node whose children are sprites, one per module placed in the current
// frame (as many kx::SpriteEx as the data's largest frame needs, made once
// and reused; the ones a frame does not use are hidden).
//
// Time runs in steps: one drawn frame when the player updates itself, else
// one update call of its owner. A step draws the current sequence when it
// changed (and plays its sound), advances by the play state and type,
// redraws the debug boxes and counts itself:
// - play state 0 loops the action, 1 plays it once and calls the play-over
//   function once after the last sequence, 2 holds the sequence and calls the
//   play-over function at every step;
// - play type 0 runs forward, 1 backward.
// The play rate does not change a clip player's speed.
//
// Data the file does not keep consistent is shown safely: a sequence outside
// the action's sequences starts at the action's first (last, backward)
// sequence; an action out of range shows frame 0 and never advances, as does
// an action without sequences; a module, image or colour transform the data
// does not have, and an image that does not load, hide their sprite (or use
// no colour transform).
class ClipAniPlayer : public BaseAniPlayer {
public:
    // Clip-animation textures sample linearly; false: the nearest texel.
    static bool sUseAntialiasTextures_;
    // Local z order of the debug boxes and custom zones.
    static constexpr int kBoxZOrder = 1000;

    // Null when kx::EditorDataManager has no data for the class (or file
    // name). The player starts at the given sequence of the action.
    static ClipAniPlayer* create(const AnimationID& id);
    static ClipAniPlayer* create(int aniClass, int actionId, int sequenceId, bool selfUpdate, AniPlayState state,
                                 AniPlayType type);
    static ClipAniPlayer* create(const std::string& fileName, int actionId, int sequenceId, bool selfUpdate,
                                 AniPlayState state, AniPlayType type);

    ~ClipAniPlayer() override;

    // Makes the child sprites (and the shown boxes) again.
    void initAllPlayerAniChildren();

    // Every child sprite takes the state (null is ignored).
    void setGLProgramState(engine::GLProgramState* state) override;
    // One step per drawn frame when the player updates itself.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    // One step per call when it does not (and its parent shows, or it is not
    // asked to stop while the parent is hidden); the seconds are not used.
    void update(float delta) override;

    int getPlayerType() const override;
    BaseAniPlayer* clone(bool deep) const override;
    void reset() override;
    // The id's class with the same data restarts at once; other data is taken
    // on the engine thread (while the player exists).
    void resetAnimation(const AnimationID& id) override;
    void setPlayState(AniPlayState state, bool reset) override;
    void setPlayType(AniPlayType type, bool reset) override;
    void autoSetSequenceID() override;
    void setActionID(int actionId, bool force, int track) override;
    int getActionCount() const override;
    int getSequenceCount() const override;
    int getSequenceCount(int actionId) const override;
    void setSequenceID(int sequenceId) override;
    // The alternative image index, or -1.
    int getSuitChangeID(int imageIndex) const override;
    // A negative alternative removes the image's entry.
    void setSuitChange(int imageIndex, int alternativeIndex) override;
    void clearSuitChangeData() override;
    bool isKeyFrameDataNeedToDeal() const override;
    int getKeyFrameBaseData(int type) const override;
    int getKeyFrameBaseData(int actionId, int sequenceId, int type) const override;
    int getKeyFrameCustomData(int customType) const override;
    int getKeyFrameCustomData(int actionId, int sequenceId, int customType) const override;
    engine::Rect getKeyFrameCustomZoneData(int zoneType) const override;
    engine::Rect getKeyFrameCustomZoneData(int actionId, int sequenceId, int zoneType) const override;
    bool isKeyFrameBaseDataExist(int type) const override;
    bool isKeyFrameCustomDataExist(int customType) const override;
    bool isKeyFrameCustomZoneDataExist(int zoneType) const override;
    bool isKeyFrameBaseDataExist(int actionId, int sequenceId, int type) const override;
    bool isKeyFrameCustomDataExist(int actionId, int sequenceId, int customType) const override;
    bool isKeyFrameCustomZoneDataExist(int actionId, int sequenceId, int zoneType) const override;
    // The boxes of the current action and sequence (frame 0's for an action
    // out of range); the rectangle (-1, -1, -1, -1) without data.
    engine::Rect getAttackBox() const override;
    engine::Rect getCollisionBox() const override;
    // Collision box in green, attack box in red, redrawn every step.
    void setShowColAtkBoxRect(bool show) override;
    // Nothing when the flag stays and force is false; force makes new nodes.
    void setShowColAtkBoxRect(bool show, bool force);
    // The zone of that type of the current sequence, in the colour, redrawn
    // every step; hiding forgets the zone type.
    void setShowCustomZoneBox(int zoneType, bool show, const engine::Color4F& colour) override;
    void resetCustomZoneBox();
    void setI18nFunc(const TranslateFunction& translate, const std::string& skinName) override;

    // Whether the elapsed time, as it stands, has reached the current
    // sequence's length (its extra duration included).
    bool isNeedUpdateSequence() const;
    // Frame units until the next sequence of the action with an attack box
    // of positive size (0 when the current one has one); 10000 when none
    // follows.
    int getGoAttackSequenceFrame() const;

    // Every child sprite draws with a fresh program state of the fragment
    // shader (kx::ShaderManager, uncached), also the sprites made later; the
    // sprites keep their states for an empty name or a shader that does not
    // load.
    void setUseCustomFSHShader(const std::string& shaderName);
    // Sets the uniform on every child sprite's program state.
    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const engine::Vec2& value);
    void setUniformVec3(const std::string& name, const engine::Vec3& value);
    void setUniformVec4(const std::string& name, const engine::Vec4& value);
    void setUniformMat4(const std::string& name, const engine::Mat4& value);
    void setUniformTexture(const std::string& name, engine::Texture2D* texture);

    const std::shared_ptr<AnimationData>& getData() const { return _data; }
    const std::vector<SpriteEx*>& getChildSprites() const { return _sprites; }
    int getStepCount() const { return _stepCount; }
    const std::string& getCustomShaderName() const { return _shaderName; }
    bool isShowColAtkBoxRect() const { return _showBoxes; }
    engine::DrawNode* getCollisionBoxNode() const { return _collisionBoxNode; }
    engine::DrawNode* getAttackBoxNode() const { return _attackBoxNode; }
    // The zone's draw node; null when the zone type is not shown.
    engine::DrawNode* getCustomZoneNode(int zoneType) const;

protected:
    ClipAniPlayer() = default;

private:
    struct ZoneBox {
        engine::DrawNode* node = nullptr;
        engine::Color4F colour;
    };

    static ClipAniPlayer* createWithData(const std::shared_ptr<AnimationData>& data, int aniClass, int actionId,
                                         int sequenceId, bool selfUpdate, AniPlayState state, AniPlayType type);
    // The four calls that put a new or reset player at its start.
    void startAt(int actionId, AniPlayState state, AniPlayType type, int sequenceId);
    bool actionInRange() const;

    // One step: draw, advance, boxes, count.
    void step();
    void updateAnimation();
    void reportPlayOver();
    void updateChildrenSprite();
    // Shows the placed module on the sprite; false when the data lacks its
    // module or image, or the image does not load.
    bool showModule(SpriteEx* sprite, const AnimationData::PlacedModule& placed);
    engine::Texture2D* textureOf(const std::string& path) const;
    void drawBoxes();
    void drawBox(engine::DrawNode* node, const engine::Rect& box, const engine::Color4F& colour) const;
    ZoneBox makeZoneBox(const engine::Color4F& colour);
    template <class Set>
    void setOnEveryProgramState(Set set);

    std::shared_ptr<AnimationData> _data;
    std::vector<SpriteEx*> _sprites;
    bool _showBoxes = false;
    engine::DrawNode* _collisionBoxNode = nullptr;
    engine::DrawNode* _attackBoxNode = nullptr;
    std::unordered_map<int, ZoneBox> _zoneBoxes;
    int _stepCount = 0;
    std::string _shaderName;
};

}  // namespace kx
