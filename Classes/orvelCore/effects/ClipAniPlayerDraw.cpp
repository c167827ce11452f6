// Stepping and drawing of kx::ClipAniPlayer: advancing through the action,
// showing a sequence's modules on the child sprites, debug boxes and custom
// shaders.
#include <utility>

#include "engine/render/DrawNode.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/EncryptManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationData.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/ShaderManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/SpriteEx.h"

namespace kx {

namespace {

const GlobleConfig& config() { return *SingletonT<GlobleConfig>::getInstance(); }

// Transform codes of placed modules: a horizontal mirror of the sprite and a
// clockwise rotation; a flipped player first remaps the code.
constexpr bool kCodeFlip[8] = {false, false, false, false, true, true, true, true};
// Clockwise degrees by code. Code 5 is a mirror plus a half turn, which amounts to a vertical
// mirror.
constexpr float kCodeRotation[8] = {0, 270, 180, 90, 0, 180, 90, 270};
constexpr int kFlippedCode[8] = {4, 6, 5, 7, 0, 2, 6, 7};

// Codes that show the module turned a quarter: its width and height trade.
constexpr bool swapsSides(int code) { return code == 1 || code == 3 || code == 6 || code == 7; }

constexpr float kBoxLineWidth = 2.f;
const engine::Color4F kCollisionBoxColour(0, 1, 0, 1);
const engine::Color4F kAttackBoxColour(1, 0, 0, 1);

// All four values must be -1, so a real zone such as (-1, -1, 20, 10) still counts as a zone.
bool isNoZone(const engine::Rect& r) {
    return r.origin.x == -1 && r.origin.y == -1 && r.size.width == -1 && r.size.height == -1;
}

}  // namespace

// ---- Stepping ---------------------------------------------------------------------------

void ClipAniPlayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (_selfUpdate) {
        // A camera that does not show the player neither draws nor steps it.
        if (!isVisitableByVisitingCamera()) return;
        // Stepping before the base visit puts a pending sequence on the sprites in time for this
        // visit to draw it.
        step();
    }
    BaseAniPlayer::visit(renderer, parentTransform, parentFlags);
}

// The player's own visibility is not checked, so a hidden player driven by its owner keeps
// advancing. Only the direct parent counts, and a player without a parent steps too.
void ClipAniPlayer::update(float) {
    if (_selfUpdate) return;
    const engine::Node* parent = getParent();
    if (parent && !parent->isVisible() && _stopWhenParentHidden) return;
    step();
}

// The refresh comes first, so a sequence picked by updateAnimation reaches the sprites, and plays
// its sound, at the start of the next step.
void ClipAniPlayer::step() {
    if (_needRefresh) updateChildrenSprite();
    updateAnimation();
    drawBoxes();
    ++_stepCount;
}

// Same test as in updateAnimation, but nothing is added or changed. With a clipFrameScale of 2,
// duration 3 and extra duration 1, the sequence is due at 8.
bool ClipAniPlayer::isNeedUpdateSequence() const {
    const AnimationData::Sequence* sequence = _data ? _data->getSequence(_actionId, _sequence) : nullptr;
    if (!sequence) return false;
    return _elapsed >= config().clipFrameScale * static_cast<float>(_exDuration + sequence->duration);
}

void ClipAniPlayer::updateAnimation() {
    if (!_data) return;
    // This state leaves before time or sequence change. It does not test _playOver, so the
    // function runs at every step here.
    if (_playState == PlayPaused) {
        reportPlayOver();
        return;
    }
    // Out of range, or without sequences, the action stays where it is.
    const AnimationData::Sequence* sequence = _data->getSequence(_actionId, _sequence);
    const int count = getSequenceCount();
    if (!sequence || count <= 0) return;
    _elapsed += _stepIncrement;
    if (_elapsed < config().clipFrameScale * static_cast<float>(_exDuration + sequence->duration)) return;
    // The extra duration lengthens one sequence and is used up when that sequence ends.
    _exDuration = 0;
    // The surplus is dropped, not carried over. With a limit of 6 and an increment of 4, the
    // second step reaches 8, advances and starts again from 0, so a step moves at most one
    // sequence.
    _elapsed = 0;
    const int old = _sequence;
    if (_playType == PlayForward) {
        const int next = old + 1;
        if (_playState == PlayLoop) {
            // The only sequence is already on the sprites, so it is neither redrawn nor its sound
            // repeated.
            if (count < 2) {
                _sequence = 0;
            } else {
                _sequence = next % count;
                _needRefresh = true;
            }
        } else if (_playState == PlayOnce) {
            // The last sequence stays on show. Its time keeps running, so this point is reached
            // again after each full length, and _playOver stops a second report.
            if (next < count) {
                _sequence = next;
                _needRefresh = true;
            } else if (!_playOver) {
                reportPlayOver();
            }
        }
    } else if (_playType == PlayBackward) {
        if (_playState == PlayLoop) {
            _sequence = old <= 0 ? count - 1 : old - 1;
            _needRefresh = true;
        } else if (_playState == PlayOnce) {
            if (old > 0) {
                _sequence = old - 1;
                _needRefresh = true;
            } else if (!_playOver) {
                reportPlayOver();
            }
        }
    }
}

void ClipAniPlayer::reportPlayOver() {
    // Set before the call, so a function that restarts the player and clears the flag does not
    // find it set again afterwards.
    _playOver = true;
    if (!_playOverFunction) return;
    // The function may replace itself or let go of the player.
    const PlayOverFunction function = _playOverFunction;
    retain();
    function(nullptr);
    // The reference is given back later, not at once, because step still uses members after this
    // returns.
    autorelease();
}

// ---- Drawing a sequence --------------------------------------------------------------------

engine::Texture2D* ClipAniPlayer::textureOf(const std::string& path) const {
    if (config().packedImages) return SingletonT<EncryptManager>::getInstance()->addEncryptImage(path);
    return engine::Director::getInstance()->getTextureCache()->addImage(path);
}

void ClipAniPlayer::updateChildrenSprite() {
    // Cleared before the early return, so a player without data does not retry at every step.
    _needRefresh = false;
    if (!_data) return;
    // An action out of range shows frame 0 (and plays no sound).
    const bool inRange = actionInRange();
    const AnimationData::Sequence* sequence = inRange ? _data->getSequence(_actionId, _sequence) : nullptr;
    // An action in range whose sequence is missing gets no frame, which hides every sprite; only
    // an action out of range falls back to frame 0.
    const AnimationData::Frame* frame =
        inRange ? (sequence ? _data->getFrame(sequence->frameIndex) : nullptr) : _data->getFrame(0);
    if (sequence && sequence->soundIndex >= 0 && _playSound)
        SingletonT<SoundManager>::getInstance()->playSound(sequence->soundIndex, false);
    const size_t shown = frame ? std::min<size_t>(static_cast<size_t>(std::max(frame->moduleCount, 0)), _sprites.size()) : 0;
    // Runs over all sprites, not just the shown ones, so those left over from a frame with more
    // modules get hidden.
    for (size_t j = 0; j < _sprites.size(); ++j) {
        const AnimationData::PlacedModule* placed =
            j < shown ? _data->getPlacedModule(*frame, static_cast<int>(j)) : nullptr;
        if (!placed || !showModule(_sprites[j], *placed)) _sprites[j]->setVisible(false);
    }
}

// Each failure returns before the sprite is touched, leaving the caller to hide it. On success
// every property is set again, since the reused sprite still carries its previous module's values.
bool ClipAniPlayer::showModule(SpriteEx* sprite, const AnimationData::PlacedModule& placed) {
    const AnimationData::Module* module = _data->getModule(placed.moduleIndex);
    const AnimationData::Image* image = module ? _data->getImage(module->imageIndex) : nullptr;
    if (!image) return false;
    std::string path = _translate ? _translate(image->path) : image->path;
    // The lookup is by image, so all modules cut from that image change together. The alternative
    // replaces the translated path without being translated itself; an index past the list keeps
    // the normal image.
    auto suit = _suitChanges.find(module->imageIndex);
    if (suit != _suitChanges.end() && suit->second >= 0 &&
        suit->second < static_cast<int>(image->alternativePaths.size()))
        path = image->alternativePaths[static_cast<size_t>(suit->second)];
    engine::Texture2D* texture = textureOf(path);
    if (!texture) return false;
    // The filter is set on the texture, not the sprite, so a changed flag takes effect when a
    // module of that image is next shown.
    if (sUseAntialiasTextures_)
        texture->setAntiAliasTexParameters();
    else
        texture->setAliasTexParameters();
    if (_shaderName.empty())
        sprite->setTexture(texture);
    else
        sprite->setTextureWithCustomGLShader(texture, _shaderName);
    const engine::Rect& rect = module->rect;
    sprite->setTextureRect(rect, false, rect.size);

    // Tested with the final path, after translation and replacement, and stronger than the
    // player's custom blend function.
    if (SingletonT<SceneCommonDataManager>::getInstance()->isImageNeedBlendAdditive(path))
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    else if (_customBlend)
        sprite->setBlendFunc(_blendFunc);
    else
        sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);

    // An index outside the list is no colour transform.
    const AnimationData::ColorTransform* transform = _data->getColorTransform(placed.colorTransformIndex);
    sprite->setOpacity(transform ? transform->alpha : 255);
    sprite->setColor(transform ? transform->color : engine::Color3B::WHITE);

    // Codes outside 0 to 7 would index past the tables, so they count as 0.
    int code = placed.transform >= 0 && placed.transform <= 7 ? placed.transform : 0;
    if (_flippedX) code = kFlippedCode[code];
    const bool swapped = swapsSides(code);
    const float width = swapped ? rect.size.height : rect.size.width;
    const float height = swapped ? rect.size.width : rect.size.height;
    engine::Vec2 offset = placed.offset;
    // Mirrors the span about the player's origin: offset 10 with width 40 covers 10 to 50, and
    // flipped it starts at -50 and ends at -10.
    if (_flippedX) offset.x = -offset.x - width;
    sprite->setFlippedX(kCodeFlip[code]);
    float rotation = kCodeRotation[code];
    if (transform) {
        // A mirrored picture turns the other way, so 30 degrees become 330.
        rotation += _flippedX ? 360.f - static_cast<float>(transform->angle) : static_cast<float>(transform->angle);
        float scaleX = transform->scaleX, scaleY = transform->scaleY;
        // Scale acts on the sprite's own axes, which a quarter turn crosses; swapping makes the
        // data's scaleX stretch the width seen on screen.
        if (swapped) std::swap(scaleX, scaleY);
        sprite->setScale(scaleX, scaleY);
    } else {
        sprite->setScale(1.f);
    }
    sprite->setRotation(rotation);
    // The offset is the top left corner, but the sprite is placed by its centre: offset (10, 20)
    // with a 40 by 10 module gives (30, 15).
    sprite->setPosition(offset.x + width / 2, offset.y - height / 2);
    sprite->setVisible(true);
    return true;
}

// ---- Debug boxes and custom zones -------------------------------------------------------------

void ClipAniPlayer::setShowColAtkBoxRect(bool show) { setShowColAtkBoxRect(show, false); }

void ClipAniPlayer::setShowColAtkBoxRect(bool show, bool force) {
    if (show == _showBoxes && !force) return;
    _showBoxes = show;
    if (show && (force || !_collisionBoxNode || !_attackBoxNode)) {
        for (engine::DrawNode** node : {&_collisionBoxNode, &_attackBoxNode}) {
            if (*node) (*node)->removeFromParent();
            *node = engine::DrawNode::create(kBoxLineWidth);
            addChild(*node, kBoxZOrder);
        }
    }
    if (_collisionBoxNode) _collisionBoxNode->setVisible(show);
    if (_attackBoxNode) _attackBoxNode->setVisible(show);
}

// The box stores a plain pointer and the child list keeps the node alive, so removing the node
// means dropping or replacing its entry too.
ClipAniPlayer::ZoneBox ClipAniPlayer::makeZoneBox(const engine::Color4F& colour) {
    ZoneBox box{engine::DrawNode::create(kBoxLineWidth), colour};
    addChild(box.node, kBoxZOrder);
    return box;
}

// The old node goes in either case, so showing a type again replaces its node and colour instead
// of adding a second box.
void ClipAniPlayer::setShowCustomZoneBox(int zoneType, bool show, const engine::Color4F& colour) {
    auto it = _zoneBoxes.find(zoneType);
    if (it != _zoneBoxes.end()) {
        if (it->second.node) it->second.node->removeFromParent();
        _zoneBoxes.erase(it);
    }
    if (show) _zoneBoxes.emplace(zoneType, makeZoneBox(colour));
}

void ClipAniPlayer::resetCustomZoneBox() {
    for (auto& [type, box] : _zoneBoxes) {
        if (box.node && box.node->getParent() == this) box.node->removeFromParent();
        box = makeZoneBox(box.colour);
    }
}

engine::DrawNode* ClipAniPlayer::getCustomZoneNode(int zoneType) const {
    auto it = _zoneBoxes.find(zoneType);
    return it == _zoneBoxes.end() ? nullptr : it->second.node;
}

// Box y runs downwards in the data, hence the sign change. Box (10, 20, 30, 40) is drawn from (10,
// -20) to (40, -60); on a flipped player its x range becomes -40 to -10.
void ClipAniPlayer::drawBox(engine::DrawNode* node, const engine::Rect& box, const engine::Color4F& colour) const {
    float x = box.origin.x;
    const float y = box.origin.y, w = box.size.width, h = box.size.height;
    if (_flippedX) x = -(x + w);
    node->drawRect(engine::Vec2(x, -y), engine::Vec2(x + w, -y - h), colour);
}

void ClipAniPlayer::drawBoxes() {
    if (_showBoxes && _collisionBoxNode && _attackBoxNode) {
        _collisionBoxNode->clear();
        _attackBoxNode->clear();
        drawBox(_collisionBoxNode, getCollisionBox(), kCollisionBoxColour);
        drawBox(_attackBoxNode, getAttackBox(), kAttackBoxColour);
    }
    for (auto& [type, box] : _zoneBoxes) {
        // Cleared before the test, so the box vanishes in sequences without this zone.
        box.node->clear();
        const engine::Rect zone = getKeyFrameCustomZoneData(type);
        if (!isNoZone(zone)) drawBox(box.node, zone, box.colour);
    }
}

// ---- Shaders ----------------------------------------------------------------------------------

void ClipAniPlayer::setUseCustomFSHShader(const std::string& shaderName) {
    // Stored first because showModule reads the name at each refresh; an empty name sends it back
    // to plain setTexture.
    _shaderName = shaderName;
    setCascadeOpacityEnabled(true);
    if (shaderName.empty()) return;
    for (SpriteEx* sprite : _sprites)
        if (engine::GLProgramState* state = SingletonT<ShaderManager>::getInstance()->getOrCreateWithGLProgram(shaderName, false))
            sprite->setGLProgramState(state);
}

// All sprites share this one state, so a uniform set through any of them affects them all. It is
// not remembered here for sprites made later.
void ClipAniPlayer::setGLProgramState(engine::GLProgramState* state) {
    setCascadeOpacityEnabled(true);
    if (!state) return;
    for (SpriteEx* sprite : _sprites) sprite->setGLProgramState(state);
}

// Values go straight to the current states and are not recorded, so choose the shader first:
// setUseCustomFSHShader hands out fresh states without the earlier uniforms.
template <class Set>
void ClipAniPlayer::setOnEveryProgramState(Set set) {
    for (SpriteEx* sprite : _sprites)
        if (engine::GLProgramState* state = sprite->getGLProgramState()) set(state);
}

void ClipAniPlayer::setUniformInt(const std::string& name, int value) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformInt(name, value); });
}
void ClipAniPlayer::setUniformFloat(const std::string& name, float value) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformFloat(name, value); });
}
void ClipAniPlayer::setUniformVec2(const std::string& name, const engine::Vec2& value) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformVec2(name, value); });
}
void ClipAniPlayer::setUniformVec3(const std::string& name, const engine::Vec3& value) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformVec3(name, value); });
}
void ClipAniPlayer::setUniformVec4(const std::string& name, const engine::Vec4& value) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformVec4(name, value); });
}
void ClipAniPlayer::setUniformMat4(const std::string& name, const engine::Mat4& value) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformMat4(name, value); });
}
void ClipAniPlayer::setUniformTexture(const std::string& name, engine::Texture2D* texture) {
    setOnEveryProgramState([&](engine::GLProgramState* s) { s->setUniformTexture(name, texture); });
}

}  // namespace kx
