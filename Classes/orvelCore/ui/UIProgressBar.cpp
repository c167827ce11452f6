/*
 * Shows a percentage on a base bar and, if wanted, on a track behind it that catches up frame by
 * frame. Control data chooses between progress timers and loading bars, recorded in _timerMode;
 * the constructor and the initWith overloads that take an image use loading bars. setPercent moves
 * the base at once and notes where the track starts and how many frames it has, and update counts
 * those down and draws through showOnTrack. Widgets have to exist before direction and percent are
 * set, because the setters pass values on to the ones present and skip null ones.
 */
#include "orvelCore/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/ui/LoadingBarExtend.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Parameter : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    BaseImage = 3,
    InitialPercent = 4,
    BaseColour = 5,
    BarDirection = 6,
    BarX = 7,
    BarY = 8,
    WithTrack = 9,
    TrackImage = 10,
    TrackColour = 11,
    EaseFrames = 12,
    AniPlayerZ = 13,
    TimerMode = 14,
    ImageKind = 17,
};

// The base is added at the default z-order 0, so the track is drawn under it, and the animation
// lies either under both or over both.
constexpr int kTrackZOrder = -1;
constexpr int kAniPlayerBehindZOrder = -2;
constexpr int kAniPlayerFrontZOrder = 1;

// Applied to loading bars; timers are given the value as it is. 130 becomes 100 and -5 becomes 0.
// A NaN would pass through std::clamp unchanged, so setPercent replaces it beforehand.
float clampPercent(float percent) { return std::clamp(percent, 0.f, 100.f); }

// A sprite of the image, from a file or a sprite frame; null when missing.
engine::Sprite* imageSprite(const std::string& image, bool spriteFrame) {
    return spriteFrame ? engine::Sprite::createWithSpriteFrameName(image) : engine::Sprite::create(image);
}

engine::ProgressTimer* colouredTimer(engine::Sprite* sprite, const engine::Color4B& colour) {
    // Accepts a null sprite, so a missing image ends as a null timer that the callers test for.
    engine::ProgressTimer* timer = sprite ? engine::ProgressTimer::create(sprite) : nullptr;
    if (!timer) return nullptr;
    timer->setColor(engine::Color3B(colour));
    // Color3B carries no alpha, so the opacity is set separately.
    timer->setOpacity(colour.a);
    timer->setCascadeColorEnabled(true);
    timer->setCascadeOpacityEnabled(true);
    return timer;
}

}  // namespace

UIProgressBar::UIProgressBar(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIProgressBar::UIProgressBar(const std::string& image, int easeFrames, float percent,
                             const engine::Color3B& baseColour, const engine::Color3B& trackColour,
                             Direction direction) {
    _baseColour = baseColour;
    _trackColour = trackColour;
    _baseBar = LoadingBarExtend::create(image, 0.f);
    if (_baseBar) {
        _baseBar->setColor(baseColour);
        addChild(_baseBar);
    }
    _trackBar = LoadingBarExtend::create(image, 0.f);
    if (_trackBar) {
        _trackBar->setColor(trackColour);
        addChild(_trackBar, kTrackZOrder);
    }
    // Has to come before setPercent, which copies it into _framesLeft.
    _easeFrames = easeFrames;
    setCascadeColorAndOpacityEnabled(true);
    setDirection(direction);
    setPercent(percent, true);
    scheduleUpdate();
}

UIProgressBar::UIProgressBar() = default;
UIProgressBar::~UIProgressBar() = default;

void UIProgressBar::initWith(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    UIBase::init();
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    setUIElementName(formName, elementName);
    // Reads one layout value of this element. The indexes come from the element's names, so it may
    // be called only after setUIElementName.
    auto layout = [&](int type) { return ui->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    const int z = layout(UIManager::LocalZOrder);
    setUILocalZOrder(z);
    setLocalZOrder(z);
    createAniPlayer();
    placeByEditorRect();

    const UIControlParameters p(data);
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));

    const std::string baseImage = p.optionalTextAt(BaseImage);
    // The top byte is the alpha: 0x80FF0000 gives red with an opacity of 128.
    const engine::Color4B baseColour = engine::Color4B::fromARGB(p.uintAt(BaseColour));
    const engine::Color4B trackColour = engine::Color4B::fromARGB(p.uintAt(TrackColour));
    const bool withTrack = p.isOn(WithTrack);
    const engine::Vec2 position(static_cast<float>(p.intAt(BarX)), static_cast<float>(p.intAt(BarY)));
    _baseColour = engine::Color3B(baseColour);
    _trackColour = engine::Color3B(trackColour);
    _baseOpacity = baseColour.a;
    _trackOpacity = trackColour.a;
    // Timer mode needs an image for its sprite; without one the control falls back to loading
    // bars, whatever the parameter says.
    _timerMode = p.intAt(TimerMode) != 0 && !baseImage.empty();
    if (_timerMode)
        createTimers(baseImage, p.intAt(ImageKind) != 0, baseColour, withTrack, trackColour, position);
    else
        createBars(baseImage, p.optionalTextAt(TrackImage), p.intAt(ImageKind), baseColour, withTrack,
                   trackColour, position);
    // The ease moves nothing but the track, so the frame count and the per-frame update are set up
    // just for a bar that has one.
    if (withTrack) {
        _easeFrames = p.intAt(EaseFrames);
        scheduleUpdate();
    }

    // The player was made before the parameters were read, so its z-order is corrected here: 1
    // puts it behind the bars, any other value in front.
    if (_aniPlayer)
        _aniPlayer->setLocalZOrder(p.intAt(AniPlayerZ) == 1 ? kAniPlayerBehindZOrder : kAniPlayerFrontZOrder);
    // Direction and percent come after the widgets are built, or they would reach none of them.
    // The immediate flag puts the track at the initial value without an ease.
    setDirection(p.intAt(BarDirection));
    setPercent(static_cast<float>(p.intAt(InitialPercent)), true);
    if (layout(UIManager::StartHidden) == 1) setVisible(false);
}

void UIProgressBar::createAniPlayer() {
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    auto layout = [&](int type) { return ui->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    const int aniFile = layout(UIManager::AniFile);
    // A negative file id means the element has no animation, and no player is made.
    if (aniFile < 0) return;
    // Frame -1 holds the first frame; another frame loops from there.
    const int frame = layout(UIManager::AniFrame);
    const bool held = frame == -1;
    _aniPlayer = AniPlayer::create(ui->getAniFileNameByUIAniID(aniFile), layout(UIManager::AniAction),
                                   held ? 0 : frame, true, held ? PlayPaused : PlayLoop, PlayForward);
    if (_aniPlayer) addChild(_aniPlayer);
}

void UIProgressBar::createTimers(const std::string& image, bool spriteFrame, const engine::Color4B& baseColour,
                                 bool withTrack, const engine::Color4B& trackColour, const engine::Vec2& position) {
    _baseTimer = colouredTimer(imageSprite(image, spriteFrame), baseColour);
    if (_baseTimer) {
        _baseTimer->setPosition(position);
        addChild(_baseTimer);
    }
    if (!withTrack) return;
    // A sprite of its own: a timer keeps its colour on its sprite, so a
    // shared one would paint the base in the track's colour.
    _trackTimer = colouredTimer(imageSprite(image, spriteFrame), trackColour);
    if (_trackTimer) addChild(_trackTimer, kTrackZOrder);
}

void UIProgressBar::createBars(const std::string& baseImage, const std::string& trackImage, int imageKind,
                               const engine::Color4B& baseColour, bool withTrack, const engine::Color4B& trackColour,
                               const engine::Vec2& position) {
    // Base and track share the image kind, but unlike in timer mode the track has an image of its
    // own.
    const auto kind = LoadingBarExtend::textureKind(imageKind);
    // Starts at 0 and gets its real value from the setPercent call that ends initWith.
    _baseBar = LoadingBarExtend::create(baseImage, kind, 0.f);
    if (_baseBar) {
        _baseBar->setColor(engine::Color3B(baseColour));
        _baseBar->setOpacity(baseColour.a);
        _baseBar->setPosition(position);
        addChild(_baseBar);
    }
    if (!withTrack) return;
    _trackBar = LoadingBarExtend::create(trackImage, kind, 0.f);
    if (_trackBar) {
        _trackBar->setColor(engine::Color3B(trackColour));
        addChild(_trackBar, kTrackZOrder);
        _trackBar->setOpacity(trackColour.a);
    }
}

void UIProgressBar::initWith(const std::string& image, float percent, const engine::Color3B& colour,
                             Direction direction) {
    // A bar that exists already is kept together with its picture, and image is then ignored;
    // colour, direction and percent are still applied. No track is made here.
    if (!_baseBar) {
        _baseBar = LoadingBarExtend::create(image, 0.f);
        if (_baseBar) addChild(_baseBar);
    }
    _baseColour = colour;
    if (_baseBar) _baseBar->setColor(colour);
    setCascadeColorAndOpacityEnabled(true);
    setDirection(direction);
    setPercent(percent, true);
}

void UIProgressBar::initWith(int formIndex, int elementIndex, const std::string& image, float percent,
                             const engine::Color3B& colour, Direction direction) {
    initWith(image, percent, colour, direction);
    placeByEditorRect(formIndex, elementIndex);
}

// ---- Value ----------------------------------------------------------------------

void UIProgressBar::setPercent(float value, bool immediate) {
    // NaN is unequal even to itself, so it would get past the check for a repeated target on each
    // call.
    if (std::isnan(value)) value = 0.f;
    // Code that sets the same value every frame doesn't restart the ease, which can run to its
    // end.
    if (value == _targetPercent) return;
    _targetPercent = value;
    if (_timerMode) {
        if (_baseTimer) _baseTimer->setPercentage(value);
    } else if (_baseBar) {
        _baseBar->setPercent(clampPercent(value));
    }
    if (!_trackBar && !_trackTimer) return;
    _framesLeft = _easeFrames;
    if (immediate) {
        // The frame count has been loaded as well, but with start and target equal, the remaining
        // updates keep drawing the same value: 70 + (70 - 70) * left is 70.
        showOnTrack(value);
        _trackStartPercent = value;
    } else {
        // Starts from what the track shows now, so a new target in the middle of an ease causes no
        // jump. Halfway from 80 to 50 the track stands at 65, and a change to 20 goes on from 65.
        _trackStartPercent = trackPercent();
    }
}

void UIProgressBar::setPercent(float value, float maximum, bool immediate) {
    // 30 of 120 gives 25. A maximum of zero, below zero or NaN gives 0 instead of a division by
    // it.
    const float percent = maximum > 0.f ? value * 100.f / maximum : 0.f;
    // Catches a NaN value as well as infinity divided by infinity.
    setPercent(std::isnan(percent) ? 0.f : percent, immediate);
}

float UIProgressBar::trackPercent() const {
    if (_trackTimer) return _trackTimer->getPercentage();
    return _trackBar ? _trackBar->getPercent() : 0.f;
}

void UIProgressBar::showOnTrack(float percent) {
    if (_timerMode) {
        if (_trackTimer) _trackTimer->setPercentage(percent);
    } else if (_trackBar) {
        _trackBar->setPercent(clampPercent(percent));
    }
}

void UIProgressBar::update(float seconds) {
    // Runs before the ease, so a setPercent made by the callback already counts in this frame. The
    // copy keeps the callable alive if the callback replaces or clears _updateCallback.
    if (_updateCallback) {
        const UpdateCallback callback = _updateCallback;
        callback(this, seconds);
    }
    if (_framesLeft <= 0) return;
    --_framesLeft;
    // In floating point: a straight line from the start to the target (ease
    // frames changed to none meanwhile end the ease).
    const float left =
        _easeFrames > 0 ? static_cast<float>(_framesLeft) / static_cast<float>(_easeFrames) : 0.f;
    // With 4 ease frames from 100 to 60, left is 0.75, 0.5, 0.25 and 0, so the track shows 90, 80,
    // 70 and 60. The last step lands exactly on the target.
    showOnTrack(_targetPercent + (_trackStartPercent - _targetPercent) * left);
}

// ---- Look -------------------------------------------------------------------------

void UIProgressBar::setDirection(Direction direction) {
    _direction = direction;
    if (_baseBar) _baseBar->setDirection(direction);
    if (_trackBar) _trackBar->setDirection(direction);
    // A timer knows just forward and reverse, so any direction other than 0 counts as reverse.
    if (_baseTimer) _baseTimer->setReverseDirection(direction != 0);
    if (_trackTimer) _trackTimer->setReverseDirection(direction != 0);
}

void UIProgressBar::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    if (_baseBar) _baseBar->setScale9Enabled(enabled);
    if (_trackBar) _trackBar->setScale9Enabled(enabled);
}

void UIProgressBar::setCapInsets(const engine::Rect& capInsets) {
    for (LoadingBarExtend* bar : {_baseBar, _trackBar}) {
        if (!bar) continue;
        bar->setCapInsets(capInsets);
        // The size is set again from the control's own content size after the insets have changed.
        bar->setContentSize(getContentSize());
    }
}

// Brings both kinds of widget to the given size by different means: loading bars are switched to
// nine-slice and resized, while timers are scaled. A sprite 200 wide and a requested width of 100
// give a horizontal scale of 0.5.
void UIProgressBar::resetBarSize(const engine::Size& size) {
    for (LoadingBarExtend* bar : {_baseBar, _trackBar}) {
        if (!bar) continue;
        bar->setScale9Enabled(true);
        bar->setContentSize(size);
    }
    for (engine::ProgressTimer* timer : {_baseTimer, _trackTimer}) {
        const engine::Sprite* sprite = timer ? timer->getSprite() : nullptr;
        if (!sprite) continue;
        const engine::Size& own = sprite->getContentSize();
        // A sprite without width or height keeps its scale on that axis, which avoids dividing by
        // zero.
        if (own.width > 0.f) timer->setScaleX(size.width / own.width);
        if (own.height > 0.f) timer->setScaleY(size.height / own.height);
    }
}

engine::Node* UIProgressBar::getBaseBar() const {
    // The casts give both branches one type. The result is null when the widget of the current
    // mode could not be created.
    return _timerMode ? static_cast<engine::Node*>(_baseTimer) : static_cast<engine::Node*>(_baseBar);
}

engine::Node* UIProgressBar::getTrackBar() const {
    return _timerMode ? static_cast<engine::Node*>(_trackTimer) : static_cast<engine::Node*>(_trackBar);
}

void UIProgressBar::setBaseLoadingBarTexture(const std::string& image) {
    // Timers have no part in this: in timer mode the control data builds no loading bar, and the
    // call then does nothing.
    if (_baseBar) _baseBar->loadTexture(image, engine::ui::Widget::TextureResType::LOCAL);
}

void UIProgressBar::setTrackLoadingBarTexture(const std::string& image) {
    if (_trackBar) _trackBar->loadTexture(image, engine::ui::Widget::TextureResType::LOCAL);
}

void UIProgressBar::updateDisplayedOpacity(uint8_t opacity) {
    UIBase::updateDisplayedOpacity(opacity);
    // Scales a widget's own opacity by the one handed down: 128 under 128 gives 128 * 128 / 255 =
    // 64. The product is computed as int, so it can't overflow a byte. The own values stay in
    // _baseOpacity and _trackOpacity, so repeated calls don't fade the bars further.
    const auto times = [opacity](uint8_t own) { return static_cast<uint8_t>(own * opacity / 255); };
    if (_baseBar) _baseBar->setOpacity(times(_baseOpacity));
    if (_trackBar) _trackBar->setOpacity(times(_trackOpacity));
    if (_baseTimer) _baseTimer->setOpacity(times(_baseOpacity));
    if (_trackTimer) _trackTimer->setOpacity(times(_trackOpacity));
}

}  // namespace kx
