/*
 * Holds an emitter's tuning values, its pool of particles and the state of its emission, and
 * leaves the drawing to a subclass. The setters defined inline only store what they are given,
 * with no range check and no recalculation of related values. Stepping and drawing meet in
 * updateParticleQuads(): it is empty here, and an override reads the first _particleCount entries
 * of _particles and asks getParticleDrawPosition() where each belongs. Sizing goes through the
 * virtual initWithTotalParticles() and setTotalParticles(), so that a subclass can keep its own
 * per-particle buffers in step with the pool.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/PlayableProtocol.h"
#include "engine/render/TextureProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// The engine's particle emitter, configured from a particle property list (the published
// plist keys: "maxParticles", "duration", "emitterType", "particleLifespan", "angle", "speed",
// "gravityx", ... with their "Variance" partners). Gravity mode moves particles by speed,
// gravity and radial / tangential acceleration; radius mode turns them around the source. The
// scheduler steps it while it is in the running scene. Variances draw from the C library's
// rand(); without variances a system is fully deterministic.
class ParticleSystem : public Node, public TextureProtocol, public PlayableProtocol {
public:
    enum class Mode { GRAVITY, RADIUS };
    // Selects how a particle's stored pos becomes a draw position, so drawing code must go through
    // getParticleDrawPosition() and not use Particle::pos directly.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    // A marker and not a length of time. setDuration() stores it unchanged, so code that
    // calculates with getDuration() has to test for it first.
    static constexpr float DURATION_INFINITY = -1.f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.f;
    // Larger counts are refused (a data file cannot make the emitter allocate without bound).
    static constexpr int kMaxParticles = 100000;

    // One slot of the pool. The gravity and radius fields lie side by side and do not share
    // storage, so writing one group cannot damage the other. Values named delta sit next to the
    // value they belong to, which lets a particle carry its own course once it has been set up.
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        // Float channels where 1 is full strength. ParticleSystemQuad clamps them to 0..1 when it
        // writes vertex bytes, so a value slightly outside that range does no harm there.
        Color4F color;
        Color4F deltaColor;
        // The full edge length of the drawn square: a size of 32 puts the corners 16 units from
        // the centre before rotation.
        float size = 0, deltaSize = 0;
        // In degrees, positive clockwise, as the quad code negates the angle before turning the
        // corners.
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);
    ~ParticleSystem() override;

    // The call is virtual, so on a ParticleSystemQuad it reaches the override and 150 quads are
    // allocated along with the 150 particles.
    bool init() override { return initWithTotalParticles(150); }
    // An override calls the base version first, stops if it returns false, and only then sizes its
    // own buffers.
    virtual bool initWithTotalParticles(int numberOfParticles);
    // Null / false when the file has no usable particle map.
    virtual bool initWithFile(const std::string& plistFile);
    // Texture names are looked up under dirname (the plist's folder, ending with '/').
    virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname = "");

    // Emission.
    void resetSystem();
    void stopSystem();
    // Pausing and resuming change this one flag. isActive() keeps its value, and resumeEmissions()
    // alone does not make an inactive system active again.
    void pauseEmissions() { _paused = true; }
    void resumeEmissions() { _paused = false; }
    bool isPaused() const { return _paused; }
    bool isActive() const { return _isActive; }
    // Also true before initialisation, when both counts are 0.
    bool isFull() const { return _particleCount == _totalParticles; }
    void setAutoRemoveOnFinish(bool autoRemove) { _isAutoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
    int getParticleCount() const { return _particleCount; }
    // The particle at an index below getParticleCount() (an empty one otherwise).
    const Particle& getParticle(int index) const;
    // Where a particle is drawn, in the system's space (follows the position type).
    Vec2 getParticleDrawPosition(int index) const;
    float getElapsed() const { return _elapsed; }

    // Parameters.
    Mode getEmitterMode() const { return _emitterMode; }
    // Switches the flag only. Gravity and radius settings have separate fields, so the settings of
    // the mode left behind are still there on switching back.
    void setEmitterMode(Mode mode) { _emitterMode = mode; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    int getTotalParticles() const { return _totalParticles; }
    // An override that keeps one entry per particle must grow it to at least _allocatedParticles
    // after calling the base.
    virtual void setTotalParticles(int total);
    float getDuration() const { return _duration; }
    // Does not touch _elapsed, so a new duration does not restart the time already counted.
    void setDuration(float duration) { _duration = duration; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getLife() const { return _life; }
    // Leaves _emissionRate as it was. A caller that wants the rate to match a new life must set it
    // too.
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float v) { _lifeVar = v; }
    float getAngle() const { return _angle; }
    void setAngle(float a) { _angle = a; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float v) { _angleVar = v; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& p) { _sourcePosition = p; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& v) { _posVar = v; }
    float getStartSize() const { return _startSize; }
    void setStartSize(float s) { _startSize = s; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float v) { _startSizeVar = v; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float s) { _endSize = s; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float v) { _endSizeVar = v; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& c) { _startColorVar = c; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& c) { _endColorVar = c; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float s) { _startSpin = s; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float v) { _startSpinVar = v; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float s) { _endSpin = s; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float v) { _endSpinVar = v; }
    // gravity mode
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& g) { _gravity = g; }
    float getSpeed() const { return _speed; }
    void setSpeed(float s) { _speed = s; }
    float getSpeedVar() const { return _speedVar; }
    void setSpeedVar(float v) { _speedVar = v; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccel(float a) { _radialAccel = a; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setRadialAccelVar(float v) { _radialAccelVar = v; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccel(float a) { _tangentialAccel = a; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    void setTangentialAccelVar(float v) { _tangentialAccelVar = v; }
    bool getRotationIsDir() const { return _rotationIsDir; }
    void setRotationIsDir(bool b) { _rotationIsDir = b; }
    // radius mode
    float getStartRadius() const { return _startRadius; }
    void setStartRadius(float r) { _startRadius = r; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setStartRadiusVar(float v) { _startRadiusVar = v; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadius(float r) { _endRadius = r; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    void setEndRadiusVar(float v) { _endRadiusVar = v; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecond(float d) { _rotatePerSecond = d; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }
    void setRotatePerSecondVar(float v) { _rotatePerSecondVar = v; }

    // Virtual because a subclass may hold data derived from the texture: ParticleSystemQuad
    // recalculates its texture coordinates here, even when called through a base pointer.
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture; }
    // Stores the function alone. _opacityModifyRGBParticles, which decides whether colours are
    // multiplied by alpha, keeps its value.
    void setBlendFunc(const BlendFunc& blend) override { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    // PlayableProtocol: resetSystem and stopSystem.
    void start() override { resetSystem(); }
    void stop() override { stopSystem(); }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    // A freshly constructed system has no particles until an init method has run. The two steps
    // are separate because a virtual call made inside a constructor would not reach a subclass's
    // override.
    ParticleSystem();

    bool addParticle();
    void initParticle(Particle& p);
    void updateBlendFunc();
    // Called after every update with the particles' draw positions.
    virtual void updateParticleQuads() {}

    // Live particles occupy indices 0 to _particleCount - 1. Drawing stops there, so whatever
    // later slots hold is not shown.
    std::vector<Particle> _particles;
    int _particleCount = 0;
    int _totalParticles = 0;
    // Size of the storage, kept apart from _totalParticles, the limit that isFull() compares with.
    // Buffers that run parallel to _particles are sized from this one.
    int _allocatedParticles = 0;
    bool _isActive = true;
    bool _paused = false;
    bool _isAutoRemoveOnFinish = false;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _emissionRate = 0;
    float _duration = DURATION_INFINITY;

    Mode _emitterMode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition, _posVar;
    float _life = 0, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    // With the default size of 0 the four corners of a quad fall on one point, so nothing is
    // visible until a size is set.
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    // Opaque white at both ends with no variance, so a texture shows in its own colours by
    // default.
    Color4F _startColor{1, 1, 1, 1}, _startColorVar{0, 0, 0, 0}, _endColor{1, 1, 1, 1}, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;
    bool _rotationIsDir = false;
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;

    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    // When true, the quad code multiplies red, green and blue by the final alpha. Red 1 at alpha
    // 0.5 is then written as 128 and not 255.
    bool _opacityModifyRGBParticles = false;
    bool _yCoordFlipped = false;
};

}  // namespace engine
