#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/PlayableProtocol.h"
#include "engine/render/TextureProtocol.h"
#include "orvelCore/component/editorData/ExtendParticleData.h"
#include "orvelCore/component/editorData/PackedInfo.h"
#include "orvelCore/effects/ParticleBirthRandom.h"
#include "orvelCore/effects/ParticleDataExtend.h"
#include "orvelCore/effects/ParticleNode.h"

namespace engine {
class DrawNode;
class GLProgramState;
class Texture2D;
class TextureAtlas;
}  // namespace engine

namespace kx {
struct ParticleClipTextureData;
struct ParticleCustomCreateZoneData;
struct ParticleDynamicTextrueData;
}  // namespace kx

// The framework's particle emitter. It takes its parameters from one emitter
// record of the particle data (kx::ExtendParticleData, found by name path);
// almost every number is a time line read at the emitter's age as a percent
// of its duration, a few at a particle's age as a percent of its life. Built
// by the effect tree; the engine steps its update once it is in the running
// scene. ParticleSystemQuadExtend is the kind that draws.
//
// Life: an emitter runs lives of `duration` seconds, for ever or `loop count`
// times. After the last life its emissions pause; its elapsed time then
// counts again from 0, and it finishes in the first update where that time has
// passed the duration with no particle left: the update is unscheduled, the
// finished callback runs and, when the record says remove-when-finished, the
// removed callback runs and the emitter leaves its parent. A stopped emitter
// (stopSystem) never reports finished. setAutoRemoveOnFinish keeps a flag of
// its own that the update does not read.
//
// Engine thread only; the class statics are read by every emitter's update.
class ParticleSystemExtend : public kx::ParticleNode, public engine::TextureProtocol, public engine::PlayableProtocol {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // The time lines by kx::ExtendParticleData::TimeLineType. Emitter lines
    // are read at (elapsed, duration); particle lines (marked) at (age, life
    // at birth), age = life at birth - time to live.
    enum TimeLine : int {
        TL_MAX_COUNT = 0,  // times __totalParticleCountFactor
        TL_LIFE, TL_LIFE_VAR,
        TL_ANGLE, TL_ANGLE_VAR,  // degrees
        TL_GRAVITY_X, TL_GRAVITY_Y,
        TL_SPEED, TL_SPEED_VAR,
        TL_MOVE_FACTOR,                  // particle: movement in percent
        TL_ZONE_WIDTH, TL_ZONE_HEIGHT,   // the zone's half extents are half of these
        TL_RADIAL_ACCEL, TL_RADIAL_ACCEL_VAR,
        TL_TANGENTIAL_ACCEL, TL_TANGENTIAL_ACCEL_VAR,
        TL_RADIAL_FACTOR, TL_TANGENTIAL_FACTOR,  // percent, every update
        TL_START_RADIUS, TL_START_RADIUS_VAR,
        TL_END_RADIUS, TL_END_RADIUS_VAR,  // -1: the radius stays
        TL_ROTATE_PER_SECOND, TL_ROTATE_PER_SECOND_VAR,
        TL_START_SIZE, TL_START_SIZE_VAR,
        TL_END_SIZE, TL_END_SIZE_VAR,  // -1: the size stays
        TL_SIZE_FACTOR,                // particle: percent, when drawing
        TL_START_WIDTH, TL_START_WIDTH_VAR, TL_END_WIDTH, TL_END_WIDTH_VAR,
        TL_WIDTH_FACTOR,  // particle
        TL_START_HEIGHT, TL_START_HEIGHT_VAR, TL_END_HEIGHT, TL_END_HEIGHT_VAR,
        TL_HEIGHT_FACTOR,  // particle
        TL_START_SPIN, TL_START_SPIN_VAR, TL_END_SPIN, TL_END_SPIN_VAR,
        TL_START_COLOR_R, TL_START_COLOR_G, TL_START_COLOR_B, TL_START_COLOR_A,  // 0-255
        TL_START_COLOR_VAR_R, TL_START_COLOR_VAR_G, TL_START_COLOR_VAR_B, TL_START_COLOR_VAR_A,
        TL_END_COLOR_R, TL_END_COLOR_G, TL_END_COLOR_B, TL_END_COLOR_A,
        TL_END_COLOR_VAR_R, TL_END_COLOR_VAR_G, TL_END_COLOR_VAR_B, TL_END_COLOR_VAR_A,
        TL_START_ROTATION, TL_START_ROTATION_VAR,
        TL_ALPHA_OVER_LIFE,  // particle: 0-255; negative leaves alpha alone
        TL_SPREAD_RANGE,     // degrees, evenly spread bursts
        TL_SPREAD_JITTER,    // degrees
        TL_DIRECTION_TURN,   // particle: degrees per update
        TL_BURST_INTERVAL,   // seconds
        TL_COUNT
    };
    static_assert(TL_COUNT == 66, "one checker per time-line type");

    // The engine's particle limit: larger capacities are refused.
    static constexpr int kMaxParticles = 100000;

    // ---- Class statics ------------------------------------------------------
    // Factor on every emitter's frame time.
    static float globleTimeScale_;
    // Global pause of all emitters; while it is set they still update when
    // pauseStepTime_ is at least 1.
    static bool allPause_;
    static int pauseStepTime_;
    // Factor on time line 0 (the particle maximum).
    static float __totalParticleCountFactor;
    static void setTotalParticleCountFactor(float factor) { __totalParticleCountFactor = factor; }
    // Debug-overlay level of effects and layers (50 until the data file loads,
    // which sets 0).
    static int ParticleDebugShowOpacity;
    // Every emitter in the running scene, in the order they entered.
    static std::vector<ParticleSystemExtend*> __allInstances;
    static const std::vector<ParticleSystemExtend*>& getAllParticleSystems() { return __allInstances; }

    ~ParticleSystemExtend() override;

    // Binds the emitter to the record under the name path: the 66 checkers,
    // the base options and texture, and the cached life (time line 1 at time
    // 0). False, and nothing else, when the data has no such record.
    bool initWithExtendParticalDataNamePath(const std::string& namePath);
    // Copies the record's options (mode, blend, capacity, duration, loops,
    // sizes, rotation flag, emission kind, position type), chooses the
    // texture and restarts the emitter.
    void refreshBaseOptionsFromExtendParticleData();

    // Restarts from elapsed time 0 with no particles; runs the record's motion
    // path again. Also start().
    void resetSystem();
    // Ends emission: paused, elapsed at the duration, every loop done. Also
    // stop().
    void stopSystem();
    bool isFull() const { return _particleCount == _totalParticles; }

    const std::string& getNamePath() const { return _namePath; }
    kx::ExtendParticleData* getExtendParticleData() const { return _extendData; }
    int getParticleCount() const { return _particleCount; }
    // The size of the per-particle arrays; it bounds emission.
    int getAllocatedParticles() const { return _allocatedParticles; }
    const ParticleDataExtend& getParticleData() const { return _particleData; }
    float getElapsed() const { return _elapsed; }
    float getDuration() const { return _duration; }
    int getLoopsDone() const { return _loopsDone; }
    float getLife() const { return _life; }
    float getEmissionRate() const { return _emissionRate; }
    Mode getEmitterMode() const { return _emitterMode; }
    PositionType getPositionType() const { return _positionType; }
    bool isTransformSystemDirty() const { return _transformSystemDirty; }
    // Where the emitter's quads start in its batch atlas.
    int getAtlasIndex() const { return _atlasIndex; }
    void setAtlasIndex(int index) { _atlasIndex = index; }
    // The create-zone centre (the emitter's origin).
    const engine::Vec2& getSourcePosition() const { return _sourcePosition; }

    // Called when the last life has ended and the last particle died.
    void setFinishedCallback(std::function<void()> callback) { _finishedCallback = std::move(callback); }
    // Called just before an emitter that removes itself when finished leaves
    // its parent.
    void setRemovedCallback(std::function<void()> callback) { _removedCallback = std::move(callback); }

    // ---- Sub-emitters -----------------------------------------------------------
    // With one name: the sub-emitters of that child of the record, one per
    // slot of the particle total, each paused until a particle is born in its
    // slot, then following that particle; false when the child has a list
    // already or no record. With more names: the rest goes to every
    // sub-emitter of the first name.
    bool addParticleSystem(const std::vector<std::string>& names, int zOrder);
    // The sub-emitters at the names re-read their parameter record.
    void refreshBaseOptionsFromExtendParticleData(const std::vector<std::string>& names);
    // The sub-emitters at the names take the shader state.
    void setGLProgramState(const std::vector<std::string>& names, engine::GLProgramState* state);
    // Inputs a parent emitter sets on the sub-emitter of a slot at each birth
    // there (as the sub-emitter's record asks): the births of this emitter
    // then take that angle (radians) and speed instead of drawing them, and
    // that colour (red, green, blue, alpha, then their changes a second).
    void setParentAngle(float radians) { _takeAngle = true; _parentAngle = radians; }
    void setParentSpeed(float speed) { _takeSpeed = true; _parentSpeed = speed; }
    void setParentColor(const float colorAndChange[8]);
    // Child name -> one sub-emitter per particle slot.
    const std::map<std::string, std::vector<ParticleSystemExtend*>>& getSubEmitters() const { return _subEmitters; }

    // Editor preview of the create zone (only while the data manager's
    // editor-preview flag is set): the outline of the zone kind `zoneIndex`
    // (0 rectangle, 1 ellipse, 2 the custom zone's points) sized by time lines
    // 10 and 11, or the start and end radius circles in radius mode.
    void createAndUpdateCreateZoneShow(int zoneIndex);

    // ---- Virtual operations, in slot order ------------------------------------
    // Fills the drawing of the particles; nothing in the base emitter.
    virtual void updateParticleQuads();
    // Hands the filled drawing to the renderer's buffers; nothing in the base.
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual bool isAutoRemoveOnFinish() const;
    virtual void setAutoRemoveOnFinish(bool autoRemove);
    virtual const engine::Vec2& getGravity();
    virtual void setGravity(const engine::Vec2& gravity);
    virtual float getSpeed() const;
    virtual void setSpeed(float speed);
    virtual float getSpeedVar() const;
    virtual void setSpeedVar(float speed);
    virtual float getTangentialAccel() const;
    virtual void setTangentialAccel(float t);
    virtual float getTangentialAccelVar() const;
    virtual void setTangentialAccelVar(float t);
    virtual float getRadialAccel() const;
    virtual void setRadialAccel(float t);
    virtual float getRadialAccelVar() const;
    virtual void setRadialAccelVar(float t);
    virtual bool getRotationIsDir() const;
    virtual void setRotationIsDir(bool t);
    virtual float getStartRadius() const;
    virtual void setStartRadius(float startRadius);
    virtual float getStartRadiusVar() const;
    virtual void setStartRadiusVar(float startRadiusVar);
    virtual float getEndRadius() const;
    virtual void setEndRadius(float endRadius);
    virtual float getEndRadiusVar() const;
    virtual void setEndRadiusVar(float endRadiusVar);
    virtual float getRotatePerSecond() const;
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar() const;
    virtual void setRotatePerSecondVar(float degrees);
    virtual bool isActive() const;
    // Source alpha / one (the graphics constants 770 and 1).
    virtual bool isBlendAdditive() const;
    // True: additive; false: premultiplied with a premultiplied texture or
    // none, non-premultiplied otherwise.
    virtual void setBlendAdditive(bool value);
    // The atlas the emitter's quads live in instead of its own buffers (null:
    // its own). Nothing in the game sets one.
    virtual engine::TextureAtlas* getBatchNode() const;
    virtual void setBatchNode(engine::TextureAtlas* batchNode);
    virtual int getTotalParticles() const;
    // A negative count is taken as 0; counts above kMaxParticles are refused.
    // Above the allocated capacity the arrays grow; at or below it only the
    // particle total changes. Either way the emission rate becomes total /
    // life and the emitter restarts.
    virtual void setTotalParticles(int totalParticles);
    engine::Texture2D* getTexture() const override;
    // Retains the new texture, releases the old one and updates the blend.
    void setTexture(engine::Texture2D* texture) override;
    // The base emitter sets the texture only.
    virtual void setTextureWithRect(engine::Texture2D* texture, const engine::Rect& rect);
    void setBlendFunc(const engine::BlendFunc& blendFunc) override;
    const engine::BlendFunc& getBlendFunc() const override;
    void start() override;
    void stop() override;
    // Sizes the arrays for `numberOfParticles`, active, position type free,
    // gravity mode, premultiplied blending. False when the count is outside
    // 0..kMaxParticles or the memory cannot be had.
    virtual bool initWithTotalParticles(int numberOfParticles);
    virtual bool isPaused() const;
    virtual void pauseEmissions();
    virtual void resumeEmissions();
    // With a texture and the blend one / one-minus-source-alpha: a
    // premultiplied texture switches opacity-modifies-colour on, another
    // switches the blend to non-premultiplied.
    virtual void updateBlendFunc();

    // ---- Node operations -------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;
    void setOpacityModifyRGB(bool opacityModifyRGB) override;
    bool isOpacityModifyRGB() const override;
    bool init() override;
    void setGLProgramState(engine::GLProgramState* glProgramState) override;
    void setScale(float s) override;
    void setRotation(float newRotation) override;
    void setScaleX(float newScaleX) override;
    void setScaleY(float newScaleY) override;
    using engine::Node::setScale;

    // Births k particles at the end of the live ones (no more than there is
    // room for); nothing while emissions are paused.
    void addParticles(int count);

protected:
    ParticleSystemExtend();

    // Finishes a life cycle: unscheduled, callbacks, self-removal. True when
    // it ran (the rest of the update is skipped).
    bool finishIfDone();
    void fireEmitterLifeEvents(float p0, float p1);
    void fireParticleLifeEvents();
    void fireEvent(const kx::EventData& event, float localX, float localY);
    void removeDeadParticles();
    void moveRadiusMode(float dt);
    void moveGravityMode(float dt);
    void chooseTexture();
    // Slot i draws into quad i of the batch atlas again.
    void resetAtlasIndices();
    // Births, list 8: accelerations and directions.
    void birthGravityMotion(int start, int end, ParticleBirthRandom& random);
    // The checker of a time line at the emitter's age.
    float emitterLine(int type) { return _checkers[type].getTimeLineValue(_elapsed, _duration); }
    // Works out every live particle's age as a percent of its life, once per
    // update (after the deaths), for the particle time lines.
    void computeAgePercents();
    // A particle time line at particle i's age (computeAgePercents first).
    float particleLine(kx::ExtendParticleData::TimeLineChecker& line, int i) {
        const float life = _particleData.lifeAtBirth[i];
        return life > 0.f ? line.getTimeLineValueAtPercent(_agePercents[static_cast<size_t>(i)])
                          : line.getTimeLineValue(life - _particleData.timeToLive[i], life);
    }
    bool hasLine(int type) const { return _checkers[type].hasTimeLine(); }

    // The record and its time lines.
    kx::ExtendParticleData* _extendData = nullptr;
    std::string _namePath;
    kx::ExtendParticleData::TimeLineChecker _checkers[TL_COUNT];
    // Looked up once when the options are read.
    const kx::ParticleDynamicTextrueData* _dynamicTexture = nullptr;
    const kx::ParticleClipTextureData* _clipTexture = nullptr;
    const kx::ParticleCustomCreateZoneData* _customZone = nullptr;

    // Life cycle.
    bool _isActive = true;
    bool _paused = false;
    float _elapsed = 0.f;
    float _previousElapsed = 0.f;
    float _emitCounter = 0.f;
    float _burstTimer = 0.f;
    int _particleCount = 0;
    int _allocatedParticles = 0;
    int _totalParticles = 0;
    int _loopsDone = 0;
    float _duration = 0.f;
    bool _loopForever = true;
    int _loopCount = 1;
    ParticleDataExtend _particleData;
    std::vector<float> _agePercents;
    bool _agePercentsFresh = false;  // worked out in this update

    // Parameters cached from the time lines at births.
    float _life = 0.f, _lifeVar = 0.f;
    float _angle = 0.f, _angleVar = 0.f;
    engine::Vec2 _gravity;
    float _speed = 0.f, _speedVar = 0.f;
    float _radialAccel = 0.f, _radialAccelVar = 0.f;
    float _tangentialAccel = 0.f, _tangentialAccelVar = 0.f;
    float _startRadius = 0.f, _startRadiusVar = 0.f, _endRadius = 0.f, _endRadiusVar = 0.f;
    float _rotatePerSecond = 0.f, _rotatePerSecondVar = 0.f;
    float _startSize = 0.f, _startSizeVar = 0.f, _endSize = 0.f, _endSizeVar = 0.f;
    engine::Color4F _startColor{1, 1, 1, 1}, _startColorVar{0, 0, 0, 0};
    engine::Color4F _endColor{1, 1, 1, 1}, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0.f, _startSpinVar = 0.f, _endSpin = 0.f, _endSpinVar = 0.f;
    float _emissionRate = 0.f;

    // Options from the record.
    Mode _emitterMode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    bool _separateSize = false;
    bool _continuousEmission = true;
    bool _gravityRotationIsDir = false;
    bool _radiusRotationIsDir = false;
    bool _isAutoRemoveOnFinish = false;
    engine::Vec2 _sourcePosition;

    // Drawing.
    engine::Texture2D* _texture = nullptr;
    engine::BlendFunc _blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    // The packed frames of the animated texture, when it comes from a packed
    // atlas (empty: the clip texture's grid).
    std::vector<kx::PackedInfo::Rect> _animatedRects;
    engine::TextureAtlas* _batchNode = nullptr;
    int _atlasIndex = 0;
    bool _transformSystemDirty = false;
    engine::DrawNode* _createZoneShow = nullptr;

    // Sub-emitters (retained here and children of this emitter).
    void pauseSubEmitters(int slot);
    void resumeSubEmitters(int start, int end);
    void moveSubEmitters();
    void swapSubEmitters(int slot, int last);
    void growSubEmitters(int total);
    void releaseSubEmitters();
    ParticleSystemExtend* makeSubEmitter(const std::string& childName, int zOrder);
    // The record's death effect at particle `slot`.
    void createDeathEffect(int slot);
    std::map<std::string, std::vector<ParticleSystemExtend*>> _subEmitters;
    // The inputs set by a parent emitter.
    void handMotionToSubEmitters(int slot, float angle, float speed);
    bool _takeAngle = false, _takeSpeed = false, _takeColor = false;
    float _parentAngle = 0.f, _parentSpeed = 0.f;
    float _parentColor[8] = {};

    std::function<void()> _finishedCallback;
    std::function<void()> _removedCallback;
};
