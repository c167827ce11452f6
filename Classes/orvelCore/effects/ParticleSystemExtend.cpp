// The emitter's set-up, options, texture and blend, and its place in the
// scene. The frame update is in ParticleSystemExtendUpdate.cpp, the births in
// ParticleSystemExtendBirths.cpp.
#include "orvelCore/effects/ParticleSystemExtend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawNode.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/editorData/ParticleClipTextureData.h"
#include "orvelCore/component/editorData/ParticleCustomCreateZoneData.h"
#include "orvelCore/component/editorData/ParticleDynamicTextrueData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"

using engine::BlendFunc;
using engine::Texture2D;
using engine::Vec2;

float ParticleSystemExtend::globleTimeScale_ = 1.0f;
bool ParticleSystemExtend::allPause_ = false;
int ParticleSystemExtend::pauseStepTime_ = 0;
float ParticleSystemExtend::__totalParticleCountFactor = 1.0f;
// Read when an effect or a layer initialises, so a change does not touch the squares already made.
// Both cap it at 255 before narrowing it to a byte: 50 gives alpha 50, 300 gives 255, and 0 or
// less gives no square.
int ParticleSystemExtend::ParticleDebugShowOpacity = 50;
// Plain pointers to the emitters now in the scene: onEnter appends, onExit erases.
std::vector<ParticleSystemExtend*> ParticleSystemExtend::__allInstances;

namespace {

kx::ExtendParticleDataManager* particleData() { return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance(); }

}  // namespace

ParticleSystemExtend::ParticleSystemExtend() = default;

// Gives back the references that setTexture and setBatchNode took, then lets go of the
// sub-emitters.
ParticleSystemExtend::~ParticleSystemExtend() {
    engine::safeRelease(_texture);
    engine::safeRelease(_batchNode);
    releaseSubEmitters();
}

// Gives slot i the atlas index i over the whole allocation, not just the live particles. It has to
// follow every change of the arrays, which is why both the first set-up and the growth in
// setTotalParticles call it.
void ParticleSystemExtend::resetAtlasIndices() {
    for (int i = 0; i < _allocatedParticles; ++i) _particleData.atlasIndex[i] = i;
}

// Starts with room for a single particle; setTotalParticles allocates more when a higher count is
// asked for.
bool ParticleSystemExtend::init() { return initWithTotalParticles(1); }

bool ParticleSystemExtend::initWithTotalParticles(int numberOfParticles) {
    // The range is checked ahead of the node's own init, so a bad count fails before anything is
    // set up. Both ends, 0 and kMaxParticles, pass this check.
    if (numberOfParticles < 0 || numberOfParticles > kMaxParticles || !kx::ParticleNode::init()) return false;
    if (!_particleData.init(numberOfParticles)) return false;
    _totalParticles = _allocatedParticles = numberOfParticles;
    resetAtlasIndices();
    _particleCount = 0;
    _isActive = true;
    _positionType = PositionType::FREE;
    _emitterMode = Mode::GRAVITY;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _isAutoRemoveOnFinish = false;
    return true;
}

// Binds the emitter to the record stored under the name path and applies its options. _extendData
// and the line addresses given to the checkers point into that record, not to a copy. Later
// refreshes and resets read it again, so it has to stay alive and in place while bound. When there
// is no such record the result is false and an earlier binding stays, though _namePath already
// holds the new name.
bool ParticleSystemExtend::initWithExtendParticalDataNamePath(const std::string& namePath) {
    _namePath = namePath;
    kx::ExtendParticleData* data = particleData()->getParticleDataByNamePath(namePath);
    if (!data) return false;
    _extendData = data;
    // One pass over the record's lines (a few dozen) instead of a lookup per kind.
    for (auto& checker : _checkers) checker.setTimeLine(nullptr);
    // The checkers were all cleared just before, so a kind this record lacks does not keep the
    // line of an earlier one. The type is used directly as an index into _checkers, hence the
    // range test.
    for (const auto& [type, line] : data->timeLines)
        if (type >= 0 && type < TL_COUNT) _checkers[type].setTimeLine(&line);
    refreshBaseOptionsFromExtendParticleData();
    _life = _checkers[TL_LIFE].getTimeLineValue(0.f, _duration);
    return true;
}

// Copies the record's options into the emitter, resolves the image data it names, picks the
// texture and restarts, which drops the live particles. Without a bound record it does nothing.
// The blend function has to be set before chooseTexture, because setTexture ends in
// updateBlendFunc, which may adapt it to the texture's alpha.
void ParticleSystemExtend::refreshBaseOptionsFromExtendParticleData() {
    if (!_extendData) return;
    const kx::ExtendParticleData& d = *_extendData;
    // Has to come before setRotationIsDir, which writes the flag of whichever mode is current. Any
    // value other than 0 selects the radius mode.
    _emitterMode = d.emitterMode == 0 ? Mode::GRAVITY : Mode::RADIUS;
    // The editor's graphics constants go to the renderer unchanged.
    setBlendFunc({static_cast<GLenum>(d.blendFunc.src), static_cast<GLenum>(d.blendFunc.dst)});
    // Keeps the former count when the record's is above kMaxParticles or the arrays cannot grow.
    // It then returns without a restart, which the resetSystem call at the end still provides.
    setTotalParticles(d.totalParticles);
    _duration = d.duration;
    _loopForever = d.loopForever;
    _loopCount = d.loopCount;
    _separateSize = d.separateWidthHeight;
    setRotationIsDir(d.rotationFollowsDirection);
    _continuousEmission = d.continuousEmission;
    switch (d.positionType) {
        case 1: _positionType = PositionType::RELATIVE; break;
        case 2: _positionType = PositionType::GROUPED; break;
        default: _positionType = PositionType::FREE; break;
    }

    kx::ExtendParticleDataManager* manager = particleData();
    // The clip data is named by the dynamic data, so without the latter it is null too. Both have
    // to be in place before chooseTexture, which reads them.
    _dynamicTexture = d.dynamicTextureName.empty() ? nullptr : manager->getParticleDynamicTextrueData(d.dynamicTextureName);
    _clipTexture = _dynamicTexture ? manager->getParticleClipTextureData(_dynamicTexture->clipTextureName) : nullptr;
    _customZone = d.createZoneImageName.empty() ? nullptr : manager->getParticleCustomCreateZoneData(d.createZoneImageName);
    chooseTexture();
    resetSystem();
}

// Tries three sources in order: the packed atlas when the record names one that exists, then the
// clip image of the dynamic data, then the record's own texture file. It reads _extendData without
// a check, so a record must be bound first.
void ParticleSystemExtend::chooseTexture() {
    const kx::ExtendParticleData& d = *_extendData;
    kx::ExtendParticleDataManager* manager = particleData();
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Emptied up front, so that a record without animation does not keep the frames of the one
    // before.
    _animatedRects.clear();

    if (!d.packedName.empty() && manager->isPackedDataExist(d.packedName)) {
        const kx::PackedInfo* packed = manager->getPackedData(d.packedName);
        Texture2D* texture = cache->addImage(packed->textureFile);
        if (d.dynamicTextureName.empty()) {
            // The frame named by the texture file, at its first rectangle; a
            // frame the atlas lacks sets no texture.
            auto frame = packed->frames.find(d.textureFile);
            if (frame != packed->frames.end() && !frame->second.empty()) {
                const kx::PackedInfo::Rect& r = frame->second.front();
                setTextureWithRect(texture, engine::Rect(static_cast<float>(r.x), static_cast<float>(r.y),
                                                         static_cast<float>(r.width), static_cast<float>(r.height)));
            }
        } else {
            setTexture(texture);
            // An animated emitter takes the whole atlas page and steps through rectangles inside
            // it; a clip frame that the atlas lacks leaves the list empty.
            if (_dynamicTexture && _clipTexture) {
                auto frame = packed->frames.find(_clipTexture->textureFile);
                if (frame != packed->frames.end()) _animatedRects = frame->second;
            }
        }
        // Once the atlas exists the choice ends here, even when the frame was not found; the loose
        // image files are not tried.
        return;
    }

    Texture2D* texture = nullptr;
    if (_dynamicTexture && _clipTexture) texture = cache->addImage(_clipTexture->textureFile);
    // Reached when there is no dynamic or clip data, and also when the clip image gave no texture.
    if (!texture) texture = cache->addImage(d.textureFile);
    setTexture(texture);
}

// Puts the emitter back to time zero, active and not paused, and restarts its motion path. Setting
// _particleCount to 0 is what drops the live particles; the arrays keep their memory and are
// filled again from the front. The sub-emitters restart too, so the whole tree replays together.
void ParticleSystemExtend::resetSystem() {
    scheduleUpdateWithPriority(1);
    stopActionByTag(kx::ExtendParticleDataManager::kPathActionTag);
    if (_extendData && !_extendData->pathName.empty()) particleData()->runPathToNode(_extendData->pathName, this);
    _burstTimer = 0.f;
    _paused = false;
    _loopsDone = 0;
    _emitCounter = 0.f;
    _elapsed = 0.f;
    _previousElapsed = 0.f;
    _particleCount = 0;
    _isActive = true;
    for (auto& [name, list] : _subEmitters)
        for (ParticleSystemExtend* sub : list) sub->resetSystem();
}

// Ends the emission without clearing what is on screen: unlike resetSystem it leaves
// _particleCount alone. Time and loops are moved to their ends, so the run reads as complete: a
// duration of 3 with 2 loops leaves _elapsed at 3 and _loopsDone at 2.
void ParticleSystemExtend::stopSystem() {
    _isActive = false;
    _paused = true;
    _elapsed = _duration;
    _loopsDone = _loopCount;
    _emitCounter = 0.f;
    for (auto& [name, list] : _subEmitters)
        for (ParticleSystemExtend* sub : list) sub->stopSystem();
}

void ParticleSystemExtend::start() { resetSystem(); }
void ParticleSystemExtend::stop() { stopSystem(); }

bool ParticleSystemExtend::isPaused() const { return _paused; }

// Touches only the flag, here and in the sub-emitters. Elapsed time, loops and _isActive stay as
// they are, so resumeEmissions has nothing to restore but the flag.
void ParticleSystemExtend::pauseEmissions() {
    _paused = true;
    for (auto& [name, list] : _subEmitters)
        for (ParticleSystemExtend* sub : list) sub->pauseEmissions();
}

void ParticleSystemExtend::resumeEmissions() {
    _paused = false;
    for (auto& [name, list] : _subEmitters)
        for (ParticleSystemExtend* sub : list) sub->resumeEmissions();
}

bool ParticleSystemExtend::isActive() const { return _isActive; }

int ParticleSystemExtend::getTotalParticles() const { return _totalParticles; }

// Sets the particle count and restarts the emitter. A negative count becomes 0, and one above
// kMaxParticles is ignored. The arrays only ever grow: going from 100 to 40 keeps 100 slots, and a
// later rise to 80 needs no new allocation.
void ParticleSystemExtend::setTotalParticles(int totalParticles) {
    if (totalParticles < 0) totalParticles = 0;
    if (totalParticles > kMaxParticles) return;
    if (totalParticles > _allocatedParticles) {
        // The larger arrays are built aside and swapped in only after init succeeds, so a failure
        // leaves the old arrays and the old count intact. Live particles are not carried over,
        // which does no harm because resetSystem drops them below.
        ParticleDataExtend grown;
        if (!grown.init(totalParticles)) return;
        _particleData.swap(grown);
        _allocatedParticles = totalParticles;
        resetAtlasIndices();
        growSubEmitters(totalParticles);
    }
    _totalParticles = totalParticles;
    // The rate at which births replace deaths with the emitter full: 200 particles that live 4
    // seconds need 50 births a second. A life of 0 or less gives a rate of 0 instead of a division
    // by zero.
    _emissionRate = _life > 0.f ? static_cast<float>(_totalParticles) / _life : 0.f;
    resetSystem();
}

// ---- Texture and blend ----------------------------------------------------------

Texture2D* ParticleSystemExtend::getTexture() const { return _texture; }

// Retains the new texture before the old one is released; null clears the texture. Passing the
// same texture again skips the reference counting but still runs updateBlendFunc, since
// setBlendFunc may have changed the pair in between.
void ParticleSystemExtend::setTexture(Texture2D* texture) {
    if (_texture != texture) {
        if (texture) texture->retain();
        engine::safeRelease(_texture);
        _texture = texture;
    }
    updateBlendFunc();
}

// The rectangle is ignored here and the whole texture is taken.
void ParticleSystemExtend::setTextureWithRect(Texture2D* texture, const engine::Rect&) { setTexture(texture); }

// Stores the pair as given; it is matched to the texture's alpha the next time setTexture runs.
void ParticleSystemExtend::setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
const BlendFunc& ParticleSystemExtend::getBlendFunc() const { return _blendFunc; }

// Tests for one exact pair. Other pairs that also add colours, such as GL_ONE with GL_ONE, answer
// false.
bool ParticleSystemExtend::isBlendAdditive() const {
    return _blendFunc.src == GL_SRC_ALPHA && _blendFunc.dst == GL_ONE;
}

// Switching additive off picks the pair that suits the texture's alpha; with no texture yet,
// premultiplied alpha is assumed.
void ParticleSystemExtend::setBlendAdditive(bool additive) {
    if (additive)
        _blendFunc = BlendFunc::ADDITIVE;
    else if (!_texture || _texture->hasPremultipliedAlpha())
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    else
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// Adapts only the premultiplied pair that init sets, so another choice such as additive is kept.
// That pair adds the source colour without weighting it by alpha. A premultiplied texture
// therefore needs its colour scaled along with the opacity, and a texture with straight alpha gets
// the other pair.
void ParticleSystemExtend::updateBlendFunc() {
    if (!_texture || _blendFunc != BlendFunc::ALPHA_PREMULTIPLIED) return;
    if (_texture->hasPremultipliedAlpha())
        _opacityModifyRGB = true;
    else
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void ParticleSystemExtend::setOpacityModifyRGB(bool opacityModifyRGB) { _opacityModifyRGB = opacityModifyRGB; }
bool ParticleSystemExtend::isOpacityModifyRGB() const { return _opacityModifyRGB; }

engine::TextureAtlas* ParticleSystemExtend::getBatchNode() const { return _batchNode; }
void ParticleSystemExtend::setBatchNode(engine::TextureAtlas* batchNode) {
    // Setting the same atlas again returns early, so its reference count does not move.
    if (batchNode == _batchNode) return;
    if (batchNode) batchNode->retain();
    engine::safeRelease(_batchNode);
    _batchNode = batchNode;
}

void ParticleSystemExtend::setGLProgramState(engine::GLProgramState* glProgramState) {
    kx::ParticleNode::setGLProgramState(glProgramState);
    for (auto& [name, list] : _subEmitters)
        for (ParticleSystemExtend* sub : list) sub->setGLProgramState(glProgramState);
}

// ---- Empty steps of the base emitter ------------------------------------------------

void ParticleSystemExtend::updateParticleQuads() {}
void ParticleSystemExtend::postStep() {}
void ParticleSystemExtend::updateWithNoTime() { update(0.f); }

// ---- Cached parameters -----------------------------------------------------------

bool ParticleSystemExtend::isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
void ParticleSystemExtend::setAutoRemoveOnFinish(bool autoRemove) { _isAutoRemoveOnFinish = autoRemove; }
const Vec2& ParticleSystemExtend::getGravity() { return _gravity; }
void ParticleSystemExtend::setGravity(const Vec2& gravity) { _gravity = gravity; }
float ParticleSystemExtend::getSpeed() const { return _speed; }
void ParticleSystemExtend::setSpeed(float speed) { _speed = speed; }
float ParticleSystemExtend::getSpeedVar() const { return _speedVar; }
void ParticleSystemExtend::setSpeedVar(float speed) { _speedVar = speed; }
float ParticleSystemExtend::getTangentialAccel() const { return _tangentialAccel; }
void ParticleSystemExtend::setTangentialAccel(float t) { _tangentialAccel = t; }
float ParticleSystemExtend::getTangentialAccelVar() const { return _tangentialAccelVar; }
void ParticleSystemExtend::setTangentialAccelVar(float t) { _tangentialAccelVar = t; }
float ParticleSystemExtend::getRadialAccel() const { return _radialAccel; }
void ParticleSystemExtend::setRadialAccel(float t) { _radialAccel = t; }
float ParticleSystemExtend::getRadialAccelVar() const { return _radialAccelVar; }
void ParticleSystemExtend::setRadialAccelVar(float t) { _radialAccelVar = t; }
// Each mode has its own flag, and both the getter and the setter reach the one of the current
// mode. Changing _emitterMode can therefore change the answer without any call to the setter.
bool ParticleSystemExtend::getRotationIsDir() const {
    return _emitterMode == Mode::RADIUS ? _radiusRotationIsDir : _gravityRotationIsDir;
}
void ParticleSystemExtend::setRotationIsDir(bool t) {
    (_emitterMode == Mode::RADIUS ? _radiusRotationIsDir : _gravityRotationIsDir) = t;
}
float ParticleSystemExtend::getStartRadius() const { return _startRadius; }
void ParticleSystemExtend::setStartRadius(float startRadius) { _startRadius = startRadius; }
float ParticleSystemExtend::getStartRadiusVar() const { return _startRadiusVar; }
void ParticleSystemExtend::setStartRadiusVar(float startRadiusVar) { _startRadiusVar = startRadiusVar; }
float ParticleSystemExtend::getEndRadius() const { return _endRadius; }
void ParticleSystemExtend::setEndRadius(float endRadius) { _endRadius = endRadius; }
float ParticleSystemExtend::getEndRadiusVar() const { return _endRadiusVar; }
void ParticleSystemExtend::setEndRadiusVar(float endRadiusVar) { _endRadiusVar = endRadiusVar; }
float ParticleSystemExtend::getRotatePerSecond() const { return _rotatePerSecond; }
void ParticleSystemExtend::setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
float ParticleSystemExtend::getRotatePerSecondVar() const { return _rotatePerSecondVar; }
void ParticleSystemExtend::setRotatePerSecondVar(float degrees) { _rotatePerSecondVar = degrees; }

// ---- In the scene -----------------------------------------------------------------

void ParticleSystemExtend::onEnter() {
    scheduleUpdateWithPriority(1);
    kx::ParticleNode::onEnter();
    __allInstances.push_back(this);
    // The emitter holds a reference to itself while it is listed in __allInstances, which does not
    // retain its entries. onExit gives it back.
    retain();
}

void ParticleSystemExtend::onExit() {
    unscheduleUpdate();
    kx::ParticleNode::onExit();
    auto it = std::find(__allInstances.begin(), __allInstances.end(), this);
    if (it != __allInstances.end()) __allInstances.erase(it);
    // Has to stay last: it returns the reference taken in onEnter and may destroy the emitter,
    // after which no member can be used.
    release();
}

void ParticleSystemExtend::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                                 uint32_t parentFlags) {
    if (!_visible) return;
    // Children below z 0, the emitter, then the rest: the node's own order.
    kx::ParticleNode::visit(renderer, parentTransform, parentFlags);
}

// This setter and the three after it raise the dirty flag on each call, even when the value stays
// the same.
void ParticleSystemExtend::setScale(float s) {
    _transformSystemDirty = true;
    kx::ParticleNode::setScale(s);
}

void ParticleSystemExtend::setRotation(float newRotation) {
    _transformSystemDirty = true;
    kx::ParticleNode::setRotation(newRotation);
}

void ParticleSystemExtend::setScaleX(float newScaleX) {
    _transformSystemDirty = true;
    kx::ParticleNode::setScaleX(newScaleX);
}

void ParticleSystemExtend::setScaleY(float newScaleY) {
    _transformSystemDirty = true;
    kx::ParticleNode::setScaleY(newScaleY);
}

// ---- Editor preview -----------------------------------------------------------------

void ParticleSystemExtend::createAndUpdateCreateZoneShow(int zoneIndex) {
    if (!particleData()->isEditorPreview() || !_extendData) return;
    // Made on first use and then kept as a child, so later calls clear and refill one node instead
    // of stacking up new ones.
    if (!_createZoneShow) {
        _createZoneShow = engine::DrawNode::create();
        addChild(_createZoneShow, 1);
    }
    _createZoneShow->clear();
    const engine::Color4F colour(0.2f, 1.f, 0.2f, 1.f);
    if (_emitterMode == Mode::RADIUS) {
        // The sign of the radius is dropped for drawing: a value of -40 shows as a circle of
        // radius 40.
        _createZoneShow->drawCircle(_sourcePosition, std::fabs(emitterLine(TL_START_RADIUS)), 0.f, 32, false, colour);
        _createZoneShow->drawCircle(_sourcePosition, std::fabs(emitterLine(TL_END_RADIUS)), 0.f, 32, false, colour);
        return;
    }
    // Half sizes, because the shapes are centred on _sourcePosition: a zone of 100 by 60 reaches
    // 50 to each side and 30 up and down.
    const float hw = emitterLine(TL_ZONE_WIDTH) / 2.f;
    const float hh = emitterLine(TL_ZONE_HEIGHT) / 2.f;
    switch (zoneIndex) {
        case 0:
            _createZoneShow->drawRect(_sourcePosition - Vec2(hw, hh), _sourcePosition + Vec2(hw, hh), colour);
            break;
        case 1: {
            constexpr int kSegments = 48;
            Vec2 outline[kSegments];
            for (int i = 0; i < kSegments; ++i) {
                // The 48 corners stand 7.5 degrees apart, starting on the right: corner 12 is at
                // 90 degrees, hh above the centre. The half sizes stretch the circle into an
                // ellipse.
                const float a = static_cast<float>(i) * 6.2831853f / kSegments;
                outline[i] = _sourcePosition + Vec2(std::cos(a) * hw, std::sin(a) * hh);
            }
            _createZoneShow->drawPoly(outline, kSegments, true, colour);
            break;
        }
        case 2:
            if (_customZone) {
                for (uint32_t point : _customZone->points) {
                    // A point packs x into its high 16 bits and y into its low 16, with y counted
                    // downwards, hence the change of sign. With the origin at (10, 20), the value
                    // 0x000F0019 is x 15 and y 25, and its dot lands at (5, -5) from
                    // _sourcePosition.
                    const float px = static_cast<float>(point >> 16) - _customZone->originX;
                    const float py = -(static_cast<float>(point & 0xFFFFu) - _customZone->originY);
                    _createZoneShow->drawDot(_sourcePosition + Vec2(px, py), 1.f, colour);
                }
            }
            break;
        default: break;
    }
}
