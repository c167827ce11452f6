/*
 * Turns touches into an integer percent and draws that percent as a filled bar and a ball
 * position. Loading a picture, resizing or switching scale-9 marks the renderers dirty;
 * adaptRenderers then refits the bar, which sets _barLength, and after it the progress bar. Both
 * steps end in updateVisualSlider, the one place that converts _percent back into pixels. Touch
 * handlers go the other way, from a point through getPercentWithBallPos to setPercent, and then
 * notify the listener. setPercent itself sends no event, so changes made by code are silent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

namespace {
// Higher values draw later, so the progress bar covers the bar and the ball covers both.
constexpr int kBarZ = -3;
constexpr int kProgressZ = -2;
constexpr int kBallZ = -1;
}  // namespace

Slider::Slider() = default;
Slider::~Slider() = default;

Slider* Slider::create() {
    auto* s = new Slider();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    // A failed init drops the reference that new gave, and the caller gets null.
    s->release();
    return nullptr;
}

Slider* Slider::create(const std::string& barTextureName, const std::string& normalBallTextureName,
                       TextureResType resType) {
    Slider* s = create();
    if (!s) return nullptr;
    // The pictures are loaded after create() because the loaders need the renderers made by
    // initRenderer; loadBarTexture, for one, returns early without its renderer.
    s->loadBarTexture(barTextureName, resType);
    s->loadSlidBallTextureNormal(normalBallTextureName, resType);
    return s;
}

void Slider::initRenderer() {
    _barRenderer = Scale9Sprite::create();
    _progressBarRenderer = Scale9Sprite::create();
    _slidBallNormalRenderer = Sprite::create();
    _slidBallPressedRenderer = Sprite::create();
    _slidBallDisabledRenderer = Sprite::create();
    _slidBallRenderer = Node::create();
    if (!_barRenderer || !_progressBarRenderer || !_slidBallNormalRenderer || !_slidBallPressedRenderer ||
        !_slidBallDisabledRenderer || !_slidBallRenderer)
        return;
    _barRenderer->setScale9Enabled(false);
    _progressBarRenderer->setScale9Enabled(false);
    // Anchored at the middle of its left edge, so a change of width moves the right end while the
    // left end stays at x = 0.
    _progressBarRenderer->setAnchorPoint(Vec2(0.f, 0.5f));
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer->setVisible(false);
    // The three ball sprites are children of one plain node, so moving, tinting or fading that
    // node affects whichever sprite is visible.
    _slidBallRenderer->setCascadeColorEnabled(true);
    _slidBallRenderer->setCascadeOpacityEnabled(true);
    _slidBallRenderer->addChild(_slidBallNormalRenderer);
    _slidBallRenderer->addChild(_slidBallPressedRenderer);
    _slidBallRenderer->addChild(_slidBallDisabledRenderer);
    addProtectedChild(_barRenderer, kBarZ, -1);
    addProtectedChild(_progressBarRenderer, kProgressZ, -1);
    addProtectedChild(_slidBallRenderer, kBallZ, -1);
}

Node* Slider::getVirtualRenderer() { return _barRenderer; }

bool Slider::loadInto(Sprite* sprite, const std::string& fileName, TextureResType resType) {
    if (!sprite || fileName.empty()) return false;
    // The anchor is saved and put back, so initialising the sprite again cannot shift a renderer
    // that was placed by its anchor. LOCAL names a file; other types name a sprite frame.
    const Vec2 anchor = sprite->getAnchorPoint();
    const bool ok = resType == TextureResType::LOCAL ? sprite->initWithFile(fileName)
                                                     : sprite->initWithSpriteFrameName(fileName);
    sprite->setAnchorPoint(anchor);
    updateChildrenDisplayedRGBA();
    return ok;
}

void Slider::loadBarTexture(const std::string& fileName, TextureResType resType) {
    if (fileName.empty() || !_barRenderer) return;
    _textureFile = fileName;
    _barTexType = resType;
    // A picture that fails to load leaves an empty rectangle instead of the previous picture.
    if (!loadInto(_barRenderer, fileName, resType)) _barRenderer->setTextureRect(Rect::ZERO);
    _barRenderer->setScale9Enabled(_scale9Enabled);
    if (_scale9Enabled) _barRenderer->setCapInsets(_capInsetsBarRenderer);
    _barTextureSize = _barRenderer->getContentSize();
    updateContentSizeWithTextureSize(_barTextureSize);
    _barRendererAdaptDirty = true;
    // The progress bar is fitted to the bar's size, so a new bar picture makes it stale as well.
    _progressBarRendererDirty = true;
    adaptRenderers();
}

void Slider::loadProgressBarTexture(const std::string& fileName, TextureResType resType) {
    if (fileName.empty() || !_progressBarRenderer) return;
    _progressBarTextureFile = fileName;
    _progressBarTexType = resType;
    if (!loadInto(_progressBarRenderer, fileName, resType)) _progressBarRenderer->setTextureRect(Rect::ZERO);
    _progressBarRenderer->setScale9Enabled(_scale9Enabled);
    if (_scale9Enabled) _progressBarRenderer->setCapInsets(_capInsetsProgressBarRenderer);
    _progressBarRenderer->setAnchorPoint(Vec2(0.f, 0.5f));
    // Size and rectangle are recorded here, before adaptRenderers crops the sprite to the current
    // percent. updateVisualSlider cuts each crop from these full values, so cropping does not
    // accumulate.
    _progressBarTextureSize = _progressBarRenderer->getContentSize();
    _progressBarTextureRect = _progressBarRenderer->getTextureRect();
    _progressBarRendererDirty = true;
    adaptRenderers();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType texType) {
    loadSlidBallTextureNormal(normal, texType);
    loadSlidBallTexturePressed(pressed, texType);
    loadSlidBallTextureDisabled(disabled, texType);
}

void Slider::loadSlidBallTextureNormal(const std::string& normal, TextureResType resType) {
    if (normal.empty()) return;
    _slidBallNormalTextureFile = normal;
    _ballNTexType = resType;
    loadInto(_slidBallNormalRenderer, normal, resType);
}

void Slider::loadSlidBallTexturePressed(const std::string& pressed, TextureResType resType) {
    if (pressed.empty()) return;
    _slidBallPressedTextureFile = pressed;
    _ballPTexType = resType;
    // The flag follows the latest load: if a reload fails, the pressed state falls back to the
    // normal ball. The sprite shown changes at the next press state change, not here.
    _ballPressedLoaded = loadInto(_slidBallPressedRenderer, pressed, resType);
}

void Slider::loadSlidBallTextureDisabled(const std::string& disabled, TextureResType resType) {
    if (disabled.empty()) return;
    _slidBallDisabledTextureFile = disabled;
    _ballDTexType = resType;
    _ballDisabledLoaded = loadInto(_slidBallDisabledRenderer, disabled, resType);
}

void Slider::setScale9Enabled(bool enabled) {
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    if (_barRenderer) _barRenderer->setScale9Enabled(enabled);
    if (_progressBarRenderer) {
        _progressBarRenderer->setScale9Enabled(enabled);
        // Undoes the stretched size by restoring the full picture; adaptRenderers below crops it
        // to the percent again.
        if (!enabled) _progressBarRenderer->setTextureRect(_progressBarTextureRect, false, _progressBarTextureRect.size);
    }
    if (enabled) {
        // ignoreContentAdaptWithSize(false) overwrites _prevIgnoreSize with false, so the caller's
        // setting is put back afterwards for the moment scale-9 is turned off.
        const bool ignore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignore;
    } else {
        // This works because _scale9Enabled is already false; with it still true, a request to
        // ignore the size would be dropped.
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    // Insets set while scale-9 was off were merely stored, so they are handed to the renderers
    // now.
    setCapInsetsBarRenderer(_capInsetsBarRenderer);
    setCapInsetProgressBarRenderer(_capInsetsProgressBarRenderer);
    _barRendererAdaptDirty = true;
    _progressBarRendererDirty = true;
    adaptRenderers();
}

void Slider::setCapInsets(const Rect& capInsets) {
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRenderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets) {
    _capInsetsBarRenderer = capInsets;
    if (_scale9Enabled && _barRenderer) _barRenderer->setCapInsets(capInsets);
}

void Slider::setCapInsetProgressBarRenderer(const Rect& capInsets) {
    _capInsetsProgressBarRenderer = capInsets;
    if (_scale9Enabled && _progressBarRenderer) _progressBarRenderer->setCapInsets(capInsets);
}

void Slider::ignoreContentAdaptWithSize(bool ignore) {
    // Scale-9 stretches the bar to the content size, so asking to ignore that size has no effect
    // while it is on. A dropped request is not remembered either.
    if (!_scale9Enabled || !ignore) {
        Widget::ignoreContentAdaptWithSize(ignore);
        _prevIgnoreSize = ignore;
    }
}

void Slider::setPercent(int percent) {
    percent = std::clamp(percent, 0, _maxPercent);
    _percent = percent;
    updateVisualSlider();
}

void Slider::setMaxPercent(int maxPercent) {
    // A minimum of 1 keeps the division in updateVisualSlider and the clamp in setPercent valid.
    // Lowering the maximum from 100 to 50 at percent 80 gives 50; raising it to 200 keeps 80 and
    // moves the ball to 0.4 of the bar.
    _maxPercent = std::max(1, maxPercent);
    setPercent(_percent);
}

void Slider::updateVisualSlider() {
    const float ratio = float(_percent) / float(_maxPercent);
    if (_slidBallRenderer) _slidBallRenderer->setPosition(Vec2(ratio * _barLength, _contentSize.height / 2.f));
    if (!_progressBarRenderer) return;
    _progressBarRenderer->setPosition(Vec2(0.f, _contentSize.height / 2.f));
    if (_scale9Enabled) {
        _progressBarRenderer->setPreferredSize(Size(_barLength * ratio, _contentSize.height));
    } else {
        // Without scale-9 the picture is cropped rather than squeezed: a 100 wide picture at ratio
        // 0.25 shows its left 25 units. The renderer's own scale then stretches that crop to the
        // bar.
        Rect rect = _progressBarTextureRect;
        rect.size.width = _progressBarTextureSize.width * ratio;
        _progressBarRenderer->setTextureRect(rect, _progressBarRenderer->isTextureRectRotated(), rect.size);
        _progressBarRenderer->setPreferredSize(rect.size);
    }
}

void Slider::onSizeChanged() {
    // Both flags are set before the base handler runs, so any refit it triggers already sees them.
    _barRendererAdaptDirty = true;
    _progressBarRendererDirty = true;
    Widget::onSizeChanged();
}

void Slider::adaptRenderers() {
    if (_barRendererAdaptDirty) {
        // The bar goes first because it sets the _barLength that the progress bar's width is
        // computed from under scale-9.
        _barRendererAdaptDirty = false;
        barRendererScaleChangedWithSize();
    }
    if (_progressBarRendererDirty) {
        _progressBarRendererDirty = false;
        progressBarRendererScaleChangedWithSize();
    }
}

void Slider::barRendererScaleChangedWithSize() {
    if (!_barRenderer) return;
    // When the size is ignored, the bar keeps its picture's own size and the ball travels that
    // width. Otherwise the content width is the travel, and a plain picture is scaled to it:
    // content 300 over a picture 200 wide gives a scale of 1.5.
    if (_ignoreSize) {
        _barRenderer->setScale(1.f);
        _barLength = _barTextureSize.width;
    } else {
        _barLength = _contentSize.width;
        if (_scale9Enabled) {
            _barRenderer->setPreferredSize(_contentSize);
            _barRenderer->setScale(1.f);
        } else if (_barTextureSize.width > 0.f && _barTextureSize.height > 0.f) {
            _barRenderer->setScaleX(_contentSize.width / _barTextureSize.width);
            _barRenderer->setScaleY(_contentSize.height / _barTextureSize.height);
        } else {
            _barRenderer->setScale(1.f);
        }
    }
    _barRenderer->setPosition(Vec2(_contentSize.width / 2.f, _contentSize.height / 2.f));
    updateVisualSlider();
}

// Picks the scale that makes a full crop as long as the bar. With the size ignored, a bar picture
// 200 wide and a progress picture 100 wide give scale 2, so a 25 unit crop covers 50, just where
// the ball stands at ratio 0.25. Scale-9 needs scale 1, as its preferred size is already in bar
// units.
void Slider::progressBarRendererScaleChangedWithSize() {
    if (!_progressBarRenderer) return;
    if (_scale9Enabled || _progressBarTextureSize.width <= 0.f || _progressBarTextureSize.height <= 0.f) {
        _progressBarRenderer->setScale(1.f);
    } else if (_ignoreSize) {
        // Stretched along the bar when the pictures differ in length.
        _progressBarRenderer->setScaleX(_barTextureSize.width > 0.f ? _barTextureSize.width / _progressBarTextureSize.width
                                                                    : 1.f);
        _progressBarRenderer->setScaleY(1.f);
    } else {
        _progressBarRenderer->setScaleX(_contentSize.width / _progressBarTextureSize.width);
        _progressBarRenderer->setScaleY(_contentSize.height / _progressBarTextureSize.height);
    }
    updateVisualSlider();
}

int Slider::getPercentWithBallPos(const Vec2& point) const {
    // Before a bar has a length there is nothing to divide by. The negated test also catches NaN.
    if (!(_barLength > 0.f)) return 0;
    const float ratio = std::clamp(point.x / _barLength, 0.f, 1.f);
    // Rounds to the nearest step, halves upward: x = 50 on a bar 200 long with maximum 10 gives
    // 2.5, so 3. The ball then snaps to that step rather than staying under the finger.
    return int(std::lround(ratio * float(_maxPercent)));
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (_slidBallNormalRenderer) {
        // The ball can stick out beyond the widget, so it is tested separately. The normal
        // sprite's area is used even while the pressed or disabled sprite is the one shown.
        const Vec2 p = _slidBallNormalRenderer->convertToNodeSpace(worldPoint);
        const Size s = _slidBallNormalRenderer->getContentSize();
        if (Rect(0.f, 0.f, s.width, s.height).containsPoint(p)) return true;
    }
    return Widget::hitTest(worldPoint);
}

void Slider::percentChangedEvent(EventType event) {
    if (!_eventCallback) return;
    // The callback may drop the last outside reference to the slider; the extra one keeps it alive
    // until the call returns.
    retain();
    _eventCallback(this, event);
    release();
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    const bool pass = Widget::onTouchBegan(touch, event);
    if (_hitted) {
        // Spans both events, since the first callback could otherwise destroy the slider before
        // the second is sent. The percent is set beforehand, so a listener already reads the new
        // value at ON_SLIDEBALL_DOWN.
        retain();
        setPercent(getPercentWithBallPos(convertToNodeSpace(_touchBeganPosition)));
        percentChangedEvent(EventType::ON_SLIDEBALL_DOWN);
        percentChangedEvent(EventType::ON_PERCENTAGE_CHANGED);
        release();
    }
    return pass;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    if (!touch) return;
    retain();
    Widget::onTouchMoved(touch, event);
    setPercent(getPercentWithBallPos(convertToNodeSpace(touch->getLocation())));
    // Sent for each move, even when rounding leaves the percent unchanged.
    percentChangedEvent(EventType::ON_PERCENTAGE_CHANGED);
    release();
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    retain();
    Widget::onTouchEnded(touch, event);
    // The percent is not recomputed from the release point; the value from the last began or moved
    // touch stands.
    percentChangedEvent(EventType::ON_SLIDEBALL_UP);
    release();
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    Widget::onTouchCancelled(touch, event);
    percentChangedEvent(EventType::ON_SLIDEBALL_CANCEL);
    release();
}

void Slider::onPressStateChangedToNormal() {
    if (!_slidBallNormalRenderer) return;
    _slidBallNormalRenderer->setVisible(true);
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer->setVisible(false);
}

void Slider::onPressStateChangedToPressed() {
    if (!_slidBallNormalRenderer) return;
    // Without a loaded pressed picture the normal ball stays visible, so the ball does not vanish
    // during a press.
    _slidBallNormalRenderer->setVisible(!_ballPressedLoaded);
    _slidBallPressedRenderer->setVisible(_ballPressedLoaded);
    _slidBallDisabledRenderer->setVisible(false);
}

void Slider::onPressStateChangedToDisabled() {
    if (!_slidBallNormalRenderer) return;
    _slidBallNormalRenderer->setVisible(!_ballDisabledLoaded);
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer->setVisible(_ballDisabledLoaded);
}

Widget* Slider::createCloneInstance() { return Slider::create(); }

void Slider::copySpecialProperties(Widget* model) {
    auto* s = dynamic_cast<Slider*>(model);
    if (!s) return;
    _prevIgnoreSize = s->_prevIgnoreSize;
    // The mode is set before the loads because they apply scale-9 to each bar renderer as they go.
    // Pictures the model does not have are skipped by the loaders' empty name checks.
    setScale9Enabled(s->_scale9Enabled);
    loadBarTexture(s->_textureFile, s->_barTexType);
    loadProgressBarTexture(s->_progressBarTextureFile, s->_progressBarTexType);
    loadSlidBallTextureNormal(s->_slidBallNormalTextureFile, s->_ballNTexType);
    loadSlidBallTexturePressed(s->_slidBallPressedTextureFile, s->_ballPTexType);
    loadSlidBallTextureDisabled(s->_slidBallDisabledTextureFile, s->_ballDTexType);
    setCapInsetsBarRenderer(s->_capInsetsBarRenderer);
    setCapInsetProgressBarRenderer(s->_capInsetsProgressBarRenderer);
    // The maximum must precede the percent: 150 of 200 would otherwise be clamped to the default
    // maximum of 100.
    setMaxPercent(s->_maxPercent);
    setPercent(s->_percent);
    _eventCallback = s->_eventCallback;
}

}  // namespace engine::ui
