/*
 * Builds the player for a video control, starts it, and decides what follows when a playback
 * completes. The parameters are read into fields first, and the player takes its source from those
 * fields, both at building and each time a loop restarts. playVideo replaces the stored source, so
 * a looping box repeats the new one from then on. A box that got no player is still recorded in
 * the cache.
 */
#include "orvelCore/ui/UIVideoPlayBox.h"

#include "engine/ui/VideoPlayer.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIBoxLayout.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIVideoPlayBoxCache.h"

namespace kx {

namespace {

enum Param : int {
    SourceTypeParam = 0,
    Source = 1,
    Loop = 2,
    EnterAction = 3,
    OutAction = 4,
    CompletionAction = 5,
};

UIVideoPlayBoxCache* cache() { return SingletonT<UIVideoPlayBoxCache>::getInstance(); }

}  // namespace

UIVideoPlayBox::UIVideoPlayBox(const std::string& formName, const std::string& elementName,
                               const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

// The cache keeps plain pointers, so a box has to leave it before its memory goes. Erasing a box
// the cache has already forgotten does nothing.
UIVideoPlayBox::~UIVideoPlayBox() { cache()->remove(this); }

void UIVideoPlayBox::initWith(const std::string& formName, const std::string& elementName,
                              const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    UIBoxLayout::place(*this);
    const UIControlParameters p(data);
    _sourceType = p.intAt(SourceTypeParam);
    _source = p.textAt(Source);
    _loop = p.isOn(Loop);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    _completionActionId = p.intOr(CompletionAction, -1);

    _player = engine::ui::VideoPlayer::create();
    if (_player) {
        _player->setPosition(engine::Vec2::ZERO);
        _player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _player->setContentSize(getContentSize());
        addChild(_player);
        handSource();
        _player->play();
        listenForCompletion(nullptr);
    }
    cache()->add(this);
    UIBoxLayout::hideWhenAsked(*this);
}

void UIVideoPlayBox::handSource() {
    switch (_sourceType) {
        case Source_File: _player->setFileName(_source); break;
        case Source_URL: _player->setURL(_source); break;
        default: break;
    }
}

void UIVideoPlayBox::listenForCompletion(CompletionFunction onComplete) {
    _player->addEventListener(
        [this, token = getLifeToken(), onComplete = std::move(onComplete)](engine::Ref*,
                                                                           engine::ui::VideoPlayer::EventType event) {
            // The token is tested before anything is reached through `this`, so an event reported
            // after the box is gone touches none of its members.
            if (token.expired() || event != engine::ui::VideoPlayer::EventType::COMPLETED) return;
            onCompleted();
            if (onComplete) onComplete();
        });
}

void UIVideoPlayBox::onCompleted() {
    if (!_completionActionDone) {
        // Set before the action runs, so a completion arriving during the action does not run it a
        // second time.
        _completionActionDone = true;
        if (_completionActionId >= 0)
            SingletonT<VantaActionDataManager>::getInstance()->runActionByNodeBy(this, _completionActionId, nullptr,
                                                                                -1);
    }
    if (!_player) return;
    if (!_loop) {
        _player->stop();
        return;
    }
    // The source is handed over again from the fields before seeking and playing, so the restart
    // uses whatever playVideo stored last.
    handSource();
    _player->seekTo(0);
    _player->play();
}

void UIVideoPlayBox::playVideo(int sourceType, const std::string& source, CompletionFunction onComplete) {
    if (!_player) return;
    _sourceType = sourceType;
    _source = source;
    handSource();
    _player->play();
    listenForCompletion(std::move(onComplete));
}

}  // namespace kx
