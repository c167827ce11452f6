/*
 * Emits, moves and retires the particles of one emitter, set up from a particle count or from a
 * dictionary read out of a plist. Live particles fill the front of _particles, from 0 up to
 * _particleCount, and the slots after them are free for addParticle. Each update emits new
 * particles, ages and moves the live ones, closes the gaps left by dead ones, and then refreshes
 * the quads. Values drawn at birth, such as the change of colour per second, stay in the particle,
 * so later changes to the emitter's colours or sizes affect new particles only.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Both ends are included, so a base of 10 with a variance of 3 gives values from 7 to 13.
float randomMinus1To1() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.f - 1.f; }
float degToRad(float d) { return d * 0.01745329252f; }
float radToDeg(float r) { return r * 57.29577951f; }

float num(const ValueMap& m, const char* key, float fallback = 0.f) {
    auto it = m.find(key);
    if (it == m.end()) return fallback;
    const float v = it->second.asFloat();
    // An infinity or NaN in the file counts as missing, so it cannot spread through the per-frame
    // sums.
    return std::isfinite(v) ? v : fallback;
}
int integer(const ValueMap& m, const char* key, int fallback = 0) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asInt();
}
std::string text(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second.asString();
}
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    // Drops the reference the new object was created with, which frees the half-built system.
    p->release();
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int n) {
    auto* p = new ParticleSystem();
    if (p->initWithTotalParticles(n)) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() { safeRelease(_texture); }

bool ParticleSystem::initWithTotalParticles(int n) {
    // The range is tested before Node::init and before anything is allocated. Zero is accepted and
    // gives a system that never emits.
    if (n < 0 || n > kMaxParticles || !Node::init()) return false;
    _totalParticles = _allocatedParticles = n;
    _particles.assign(static_cast<size_t>(n), Particle{});
    _particleCount = 0;
    _isActive = true;
    _paused = false;
    _elapsed = 0;
    _emitCounter = 0;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _positionType = PositionType::FREE;
    _emitterMode = Mode::GRAVITY;
    _isAutoRemoveOnFinish = false;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (dict.empty()) {
        log("ParticleSystem: %s has no particle data", plistFile.c_str());
        return false;
    }
    const auto slash = plistFile.find_last_of('/');
    // The slash is kept so that a file name can be appended: "fx/fire.plist" gives "fx/", and a
    // bare "fire.plist" gives an empty string.
    const std::string dir = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    return initWithDictionary(dict, dir);
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirname) {
    // The fallback of -1 makes a dictionary without this key fail the range test below.
    const int maxParticles = integer(d, "maxParticles", -1);
    if (maxParticles < 0 || maxParticles > kMaxParticles) {
        log("ParticleSystem: maxParticles %d out of range", maxParticles);
        return false;
    }
    // Must come before the fields below, because it resets the blend function, position type and
    // mode that the dictionary then overrides.
    if (!initWithTotalParticles(maxParticles)) return false;
    _angle = num(d, "angle");
    _angleVar = num(d, "angleVariance");
    _duration = num(d, "duration", DURATION_INFINITY);
    // The factors have to be in place before the texture is set at the end, since setTexture runs
    // updateBlendFunc, which may replace them.
    _blendFunc.src = static_cast<GLenum>(integer(d, "blendFuncSource", static_cast<int>(GL_ONE)));
    _blendFunc.dst = static_cast<GLenum>(integer(d, "blendFuncDestination", static_cast<int>(GL_ONE_MINUS_SRC_ALPHA)));
    _startColor = Color4F(num(d, "startColorRed", 1), num(d, "startColorGreen", 1), num(d, "startColorBlue", 1),
                          num(d, "startColorAlpha", 1));
    _startColorVar = Color4F(num(d, "startColorVarianceRed"), num(d, "startColorVarianceGreen"),
                             num(d, "startColorVarianceBlue"), num(d, "startColorVarianceAlpha"));
    _endColor = Color4F(num(d, "finishColorRed", 1), num(d, "finishColorGreen", 1), num(d, "finishColorBlue", 1),
                        num(d, "finishColorAlpha", 1));
    _endColorVar = Color4F(num(d, "finishColorVarianceRed"), num(d, "finishColorVarianceGreen"),
                           num(d, "finishColorVarianceBlue"), num(d, "finishColorVarianceAlpha"));
    _startSize = num(d, "startParticleSize");
    _startSizeVar = num(d, "startParticleSizeVariance");
    // Without this key the end size is a marker value that initParticle tests for, and the
    // particle keeps its birth size.
    _endSize = num(d, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    _endSizeVar = num(d, "finishParticleSizeVariance");
    setPosition(num(d, "sourcePositionx"), num(d, "sourcePositiony"));
    _posVar = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
    _startSpin = num(d, "rotationStart");
    _startSpinVar = num(d, "rotationStartVariance");
    _endSpin = num(d, "rotationEnd");
    _endSpinVar = num(d, "rotationEndVariance");
    // Fields of both modes are read whatever the mode is; initParticle then uses only those of the
    // chosen one.
    _emitterMode = integer(d, "emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _gravity = Vec2(num(d, "gravityx"), num(d, "gravityy"));
    _speed = num(d, "speed");
    _speedVar = num(d, "speedVariance");
    _radialAccel = num(d, "radialAcceleration");
    _radialAccelVar = num(d, "radialAccelVariance");
    _tangentialAccel = num(d, "tangentialAcceleration");
    _tangentialAccelVar = num(d, "tangentialAccelVariance");
    _rotationIsDir = integer(d, "rotationIsDir") != 0;
    _startRadius = num(d, "maxRadius");
    _startRadiusVar = num(d, "maxRadiusVariance");
    _endRadius = num(d, "minRadius", START_RADIUS_EQUAL_TO_END_RADIUS);
    _endRadiusVar = num(d, "minRadiusVariance");
    _rotatePerSecond = num(d, "rotatePerSecond");
    _rotatePerSecondVar = num(d, "rotatePerSecondVariance");
    _life = num(d, "particleLifespan");
    _lifeVar = num(d, "particleLifespanVariance");
    // Spreads the whole pool over one lifespan: 100 particles living 2 seconds give 50 per second.
    // A lifespan of zero or less gives a rate of 0, and update then emits nothing.
    _emissionRate = _life > 0 ? static_cast<float>(_totalParticles) / _life : 0.f;
    const int positionType = integer(d, "positionType", 0);
    // A value outside 0 to 2 leaves the FREE type set by initWithTotalParticles.
    if (positionType >= 0 && positionType <= 2) _positionType = static_cast<PositionType>(positionType);
    _yCoordFlipped = integer(d, "yCoordFlipped", 1) == -1;

    const std::string name = text(d, "textureFileName");
    if (!name.empty()) {
        TextureCache* cache = Director::getInstance()->getTextureCache();
        Texture2D* t = nullptr;
        // The folder of the plist is tried first, then the name as written. If neither loads, the
        // failure is only logged and the system still initialises, without a new texture.
        if (!dirname.empty() && name.front() != '/') t = cache->addImage(dirname + name);
        if (!t) t = cache->addImage(name);
        if (t)
            setTexture(t);
        else
            log("ParticleSystem: texture %s not found", name.c_str());
    }
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    safeAssign(_texture, texture);
    updateBlendFunc();
}

void ParticleSystem::updateBlendFunc() {
    _opacityModifyRGBParticles = false;
    // Only the premultiplied default is adapted to the texture; additive or custom factors stay as
    // they were. A premultiplied texture keeps the blend and raises the flag, another one switches
    // the blend.
    if (_texture && _blendFunc == BlendFunc::ALPHA_PREMULTIPLIED) {
        if (_texture->hasPremultipliedAlpha())
            _opacityModifyRGBParticles = true;
        else
            _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

void ParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        _blendFunc = BlendFunc::ADDITIVE;
    } else if (_texture && !_texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    } else {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    }
}

bool ParticleSystem::isBlendAdditive() const { return _blendFunc.src == GL_SRC_ALPHA && _blendFunc.dst == GL_ONE; }

void ParticleSystem::setTotalParticles(int total) {
    if (total < 0 || total > kMaxParticles) return;
    // Storage grows but never shrinks, so _totalParticles stays within the size of _particles and
    // addParticle can index by the live count alone.
    if (total > _allocatedParticles) {
        _particles.resize(static_cast<size_t>(total));
        _allocatedParticles = total;
    }
    _totalParticles = total;
    _particleCount = std::min(_particleCount, total);
    resetSystem();
}

void ParticleSystem::resetSystem() {
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    // Particles are not removed here: with no time left, they fail the lifetime test in the next
    // update and are dropped there.
    for (int i = 0; i < _particleCount; ++i) _particles[static_cast<size_t>(i)].timeToLive = 0;
}

void ParticleSystem::stopSystem() {
    _isActive = false;
    // Only emission ends; live particles go on moving and fading in update until their time runs
    // out.
    _elapsed = _duration;
    _emitCounter = 0;
}

bool ParticleSystem::addParticle() {
    if (_paused || _particleCount >= _totalParticles) return false;
    Particle& p = _particles[static_cast<size_t>(_particleCount)];
    initParticle(p);
    ++_particleCount;
    return true;
}

void ParticleSystem::initParticle(Particle& p) {
    // The slot may still hold the values of a dead particle, so it is cleared before the fields
    // are drawn.
    p = Particle{};
    p.timeToLive = std::max(0.f, _life + _lifeVar * randomMinus1To1());
    p.pos.x = _sourcePosition.x + _posVar.x * randomMinus1To1();
    p.pos.y = _sourcePosition.y + _posVar.y * randomMinus1To1();
    const float ttl = p.timeToLive;
    // Gives the change per second that carries a value from a to b over the lifetime: 10 to 30 in
    // 2 seconds is 10 per second. A lifetime of zero gives 0 instead of a division by zero.
    auto over = [ttl](float a, float b) { return ttl > 0 ? (b - a) / ttl : 0.f; };
    Color4F start(clamp01(_startColor.r + _startColorVar.r * randomMinus1To1()),
                  clamp01(_startColor.g + _startColorVar.g * randomMinus1To1()),
                  clamp01(_startColor.b + _startColorVar.b * randomMinus1To1()),
                  clamp01(_startColor.a + _startColorVar.a * randomMinus1To1()));
    Color4F end(clamp01(_endColor.r + _endColorVar.r * randomMinus1To1()), clamp01(_endColor.g + _endColorVar.g * randomMinus1To1()),
                clamp01(_endColor.b + _endColorVar.b * randomMinus1To1()), clamp01(_endColor.a + _endColorVar.a * randomMinus1To1()));
    p.color = start;
    p.deltaColor = Color4F(over(start.r, end.r), over(start.g, end.g), over(start.b, end.b), over(start.a, end.a));
    const float startSize = std::max(0.f, _startSize + _startSizeVar * randomMinus1To1());
    p.size = startSize;
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        p.deltaSize = over(startSize, std::max(0.f, _endSize + _endSizeVar * randomMinus1To1()));
    }
    const float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    const float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = over(startSpin, endSpin);
    // What is stored depends on the type, and getParticleDrawPosition must read it the same way: a
    // world position for FREE, the node's own position for RELATIVE, nothing for GROUPED.
    if (_positionType == PositionType::FREE)
        p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (_positionType == PositionType::RELATIVE)
        p.startPos = _position;
    const float a = degToRad(_angle + _angleVar * randomMinus1To1());
    if (_emitterMode == Mode::GRAVITY) {
        const float s = _speed + _speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
        // Replaces the start spin drawn above with the launch direction; deltaRotation still turns
        // the particle afterwards.
        if (_rotationIsDir) p.rotation = -radToDeg(p.dir.getAngle());
    } else {
        const float startRadius = _startRadius + _startRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                            ? 0.f
                            : over(startRadius, _endRadius + _endRadiusVar * randomMinus1To1());
        // In radius mode update computes the position from angle and radius, overwriting the
        // position drawn from the source above.
        p.angle = a;
        // Holds radians per second despite its name, because update adds it straight to an angle
        // in radians.
        p.degreesPerSecond = degToRad(_rotatePerSecond + _rotatePerSecondVar * randomMinus1To1());
    }
}

const ParticleSystem::Particle& ParticleSystem::getParticle(int index) const {
    // An index outside the live range gets this shared blank particle, so the returned reference
    // is valid either way.
    static const Particle kNone;
    return index >= 0 && index < _particleCount ? _particles[static_cast<size_t>(index)] : kNone;
}

Vec2 ParticleSystem::getParticleDrawPosition(int index) const {
    if (index < 0 || index >= _particleCount) return Vec2::ZERO;
    const Particle& p = _particles[static_cast<size_t>(index)];
    switch (_positionType) {
        case PositionType::FREE: {
            // Where the emitter's origin was at the particle's birth, in the emitter's space now.
            const Vec2 start = convertToNodeSpace(p.startPos);
            return p.pos + start;
        }
        // Takes back the emitter's own movement since birth: born at x 100 and now at 130, a
        // particle at 5 is drawn at -25, which is still 105 for the parent.
        case PositionType::RELATIVE: return p.pos - (_position - p.startPos);
        case PositionType::GROUPED: return p.pos;
    }
    return p.pos;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // A negative or non-finite step counts as zero, so it can neither lengthen a life nor turn
    // positions into NaN.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // With a rate of zero the whole block is skipped, so _elapsed stands still too and the
    // duration does not end the system.
    if (_isActive && _emissionRate > 0) {
        const float rate = 1.f / _emissionRate;
        // Time is saved up only while there is room, so a full pool does not build up a burst for
        // later.
        if (_particleCount < _totalParticles) {
            _emitCounter += dt;
            if (_emitCounter < 0) _emitCounter = 0;
        }
        int guard = 0;
        // rate is the seconds per particle: at 50 per second it is 0.02, so a step of 0.05 emits
        // two and carries about 0.01 over. The guard limits the loop to _totalParticles + 1 turns,
        // even while a paused system makes addParticle refuse and the count does not rise.
        while (_particleCount < _totalParticles && _emitCounter > rate && guard++ <= _totalParticles) {
            addParticle();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        if (_elapsed < 0) _elapsed = 0;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    int i = 0;
    // Particles emitted just above are aged and moved by the same dt in this loop.
    while (i < _particleCount) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            if (_emitterMode == Mode::GRAVITY) {
                Vec2 radial;
                // At the origin there is no direction outward, so normalising is skipped.
                if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.getNormalized();
                // The radial direction turned by a quarter: (1, 0) becomes (0, 1).
                Vec2 tangential(-radial.y, radial.x);
                radial = radial * p.radialAccel;
                tangential = tangential * p.tangentialAccel;
                Vec2 acc = radial + tangential + _gravity;
                // The y flip is applied twice, here and to the step. Gravity of -10 becomes 10 in
                // acc.y, raises dir.y, and the negated step still moves pos.y down; what ends up
                // mirrored is the launch direction.
                if (_yCoordFlipped) acc.y = -acc.y;
                // Velocity changes before the position, so this step already moves at the new
                // speed.
                p.dir += acc * dt;
                Vec2 step = p.dir * dt;
                if (_yCoordFlipped) step.y = -step.y;
                p.pos += step;
            } else {
                p.angle += p.degreesPerSecond * dt;
                p.radius += p.deltaRadius * dt;
                // The minus signs put angle 0 on the left of the centre, at (-radius, 0).
                p.pos.x = -std::cos(p.angle) * p.radius;
                p.pos.y = -std::sin(p.angle) * p.radius;
                if (_yCoordFlipped) p.pos.y = -p.pos.y;
            }
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(0.f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
            ++i;
        } else {
            // The last live particle fills the gap, so removal costs one copy but does not keep
            // the order. i is not advanced, because the moved particle has not been updated yet:
            // if 1 of 5 dies, 4 is copied to 1 and handled next.
            if (i != _particleCount - 1) _particles[static_cast<size_t>(i)] = _particles[static_cast<size_t>(_particleCount - 1)];
            --_particleCount;
        }
    }
    // Called after the gaps are closed, when the live particles again fill the front of the array.
    updateParticleQuads();

    // Finished: nothing left to emit and no particle alive.
    if (!_isActive && _particleCount == 0 && _isAutoRemoveOnFinish) {
        // Reached only after stopSystem has cleared _isActive, through the duration or a direct
        // call. Removal may release the last reference, so no member may be touched after it.
        unscheduleUpdate();
        if (Node* parent = _parent) parent->removeChild(this, true);
        return;  // this may be gone now
    }
}

}  // namespace engine
