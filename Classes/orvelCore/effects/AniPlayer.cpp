#include "orvelCore/effects/AniPlayer.h"

#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/DeferredRemoval.h"

namespace kx {

AniPlayer* AniPlayer::create(const AnimationID& id) { return create(BaseAniPlayer::create(id)); }

AniPlayer* AniPlayer::create(int aniClass, int actionId, int sequenceId, bool selfUpdate, AniPlayState state,
                             AniPlayType type) {
    return create(BaseAniPlayer::create(aniClass, actionId, sequenceId, selfUpdate, state, type));
}

AniPlayer* AniPlayer::create(const std::string& fileName, int actionId, int sequenceId, bool selfUpdate,
                             AniPlayState state, AniPlayType type) {
    return create(BaseAniPlayer::create(fileName, actionId, sequenceId, selfUpdate, state, type));
}

AniPlayer* AniPlayer::create(BaseAniPlayer* inner) {
    if (!inner) return nullptr;
    auto* player = new AniPlayer();
    if (!player->initWithPlayer(inner)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool AniPlayer::initWithPlayer(BaseAniPlayer* inner) {
    if (!engine::Node::init()) return false;
    // Held as well as parented, so the pointer stays good even when someone
    // else takes the child off.
    inner->retain();
    _player = inner;
    addChild(inner);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

AniPlayer::~AniPlayer() {
    if (_player) _player->release();
}

void AniPlayer::resetAnimation(const AnimationID& id) {
    if (_player && BaseAniPlayer::getPlayerType(id) == _player->getPlayerType()) {
        _player->resetAnimation(id);
        return;
    }
    if (_player) {
        hideAndRemoveLater(_player);
        _player->release();
        _player = nullptr;
    }
    if (BaseAniPlayer* inner = BaseAniPlayer::create(id)) {
        inner->retain();
        _player = inner;
        addChild(inner);
    }
}

void AniPlayer::setCheckI18nFunc(const BaseAniPlayer::TranslateFunction& translate, const std::string& skinName) {
    if (_player) _player->setI18nFunc(translate, skinName);
}

AniPlayer* AniPlayer::clone(bool) const {
    if (!_player) return nullptr;
    AniPlayer* copy = create(_player->clone(false));
    if (!copy) return nullptr;
    copy->setScaleX(getScaleX());
    copy->setScaleY(getScaleY());
    copy->setRotationSkewX(getRotationSkewX());
    copy->setRotationSkewY(getRotationSkewY());
    return copy;
}

void AniPlayer::update(float delta) {
    if (_player) _player->update(delta);
}

const engine::Color3B& AniPlayer::getColor() const {
    return _player ? _player->getColor() : engine::Color3B::WHITE;
}

void AniPlayer::setColor(const engine::Color3B& color) {
    if (_player) _player->setColor(color);
}

int AniPlayer::getPlayerType() const { return _player ? _player->getPlayerType() : BaseAniPlayer::kNoPlayer; }

void AniPlayer::setPlayOverFunction(const BaseAniPlayer::PlayOverFunction& function) {
    if (_player) _player->setPlayOverFunction(function);
}

void AniPlayer::setEventNameListener(const BaseAniPlayer::EventNameFunction& listener) {
    if (_player) _player->setEventNameListener(listener);
}

void AniPlayer::setCustomBlendFunc(const engine::BlendFunc& blend) {
    if (_player) _player->setCustomBlendFunc(blend);
}

}  // namespace kx
