/*
 * Draws progress by resizing one sprite. Loading a picture records its uncut size and rectangle,
 * and every later cut or scale is computed from those two, so repeated percent changes never build
 * on an already cut picture. Percent changes go straight to the cut or the nine-slice width, while
 * size changes only raise a dirty flag that adaptRenderers() consumes to refresh the total length,
 * the scale and the position. The total length has to be current before the bar is placed or a
 * nine-slice width is computed.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Scale9Sprite.h"

namespace engine::ui {

namespace {
constexpr int kBarRendererZ = -1;
}

LoadingBar::LoadingBar() = default;
LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    if (b->init()) {
        b->autorelease();
        return b;
    }
    b->release();
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType texType, float percentage) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    // The texture goes first so that its size is recorded; the percent then cuts it, unless it
    // equals the current value and returns early.
    b->loadTexture(textureName, texType);
    b->setPercent(percentage);
    return b;
}

void LoadingBar::initRenderer() {
    _barRenderer = Scale9Sprite::create();
    if (!_barRenderer) return;
    _barRenderer->setScale9Enabled(false);
    addProtectedChild(_barRenderer, kBarRendererZ, -1);
    _barRenderer->setAnchorPoint(Vec2(0.f, 0.5f));
}

Node* LoadingBar::getVirtualRenderer() { return _barRenderer; }

void LoadingBar::loadTexture(const std::string& texture, TextureResType texType) {
    if (texture.empty() || !_barRenderer) return;
    _textureFile = texture;
    _renderBarTexType = texType;
    bool loaded = false;
    if (texType == TextureResType::LOCAL)
        loaded = _barRenderer->initWithFile(texture);
    else
        loaded = _barRenderer->initWithSpriteFrameName(texture);
    if (!loaded) {
        // Nothing to show: an empty bar of no size.
        _barRenderer->setTexture(static_cast<Texture2D*>(nullptr));
        _barRenderer->setTextureRect(Rect::ZERO);
    }
    setupTexture();
}

// The uncut size and rectangle are read before updateProgressBar() cuts the sprite. The total
// length is set ahead of placeBarRenderer(), which uses it as the x of a right-anchored bar. The
// dirty flag raised at the end makes the next adaptRenderers() recompute the scale for the new
// picture.
void LoadingBar::setupTexture() {
    if (!_barRenderer) return;
    _barRendererTextureSize = _barRenderer->getContentSize();
    _barRendererTextureRect = _barRenderer->getTextureRect();
    _barRenderer->setScale9Enabled(_scale9Enabled);
    if (_scale9Enabled) _barRenderer->setCapInsets(_capInsets);
    handleSpriteFlipX();
    updateChildrenDisplayedRGBA();
    // A nine-slice bar without a size of its own takes its picture's.
    if (_scale9Enabled && !hasCustomSize()) Widget::setContentSize(_barRendererTextureSize);
    updateContentSizeWithTextureSize(_barRendererTextureSize);
    _totalLength = _contentSize.width;
    placeBarRenderer();
    updateProgressBar();
    _barRendererAdaptDirty = true;
}

void LoadingBar::placeBarRenderer() {
    if (!_barRenderer) return;
    if (_direction == Direction::LEFT) {
        _barRenderer->setAnchorPoint(Vec2(0.f, 0.5f));
        _barRenderer->setPosition(Vec2(0.f, _contentSize.height / 2.f));
    } else {
        // Anchored by its right edge at the total length, the sprite keeps that edge still while
        // its width changes, so the bar grows leftwards.
        _barRenderer->setAnchorPoint(Vec2(1.f, 0.5f));
        _barRenderer->setPosition(Vec2(_totalLength, _contentSize.height / 2.f));
    }
}

void LoadingBar::handleSpriteFlipX() {
    if (!_barRenderer) return;
    // The cut keeps the picture's left part, so a right-to-left bar is mirrored to have that part
    // start at the right edge. Nine slices stretch the whole picture and need no mirroring.
    _barRenderer->setFlippedX(!_scale9Enabled && _direction == Direction::RIGHT);
}

void LoadingBar::setDirection(Direction direction) {
    if (_direction == direction) return;
    _direction = direction;
    placeBarRenderer();
    handleSpriteFlipX();
}

void LoadingBar::setPercent(float percent) {
    // Tested before the clamp, because std::clamp hands NaN back unchanged and NaN would never
    // equal the stored percent below.
    if (std::isnan(percent)) percent = 0.f;
    percent = std::clamp(percent, 0.f, 100.f);
    if (_percent == percent) return;
    _percent = percent;
    updateProgressBar();
}

void LoadingBar::updateProgressBar() {
    if (!_barRenderer) return;
    if (_scale9Enabled) {
        setScale9Scale();
        return;
    }
    Rect rect = _barRendererTextureRect;
    // A picture 200 wide at 25 percent is cut to 50; if the content is 400 wide, the sprite's
    // scale of 2 shows it as 100.
    rect.size.width = _barRendererTextureSize.width * _percent / 100.f;
    _barRenderer->setTextureRect(rect, _barRenderer->isTextureRectRotated(), rect.size);
    // Shown at the cut size; the widget's size is reached through the sprite's scale.
    _barRenderer->setPreferredSize(rect.size);
}

void LoadingBar::setScale9Scale() {
    if (!_barRenderer) return;
    // With a total length of 400, 25 percent gives a width of 100. The scale stays at 1 here,
    // since the size itself carries the progress.
    const float width = _percent / 100.f * _totalLength;
    _barRenderer->setPreferredSize(Size(width, _contentSize.height));
}

bool LoadingBar::hasCustomSize() const { return _customSize.width > 0.f || _customSize.height > 0.f; }

void LoadingBar::setScale9Enabled(bool enabled) {
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    if (_barRenderer) {
        _barRenderer->setScale9Enabled(enabled);
        // Back to the whole picture: nine slices stretch all of it, and without them the
        // percent cuts it again below.
        _barRenderer->setTextureRect(_barRendererTextureRect, _barRenderer->isTextureRectRotated(),
                                     _barRendererTextureRect.size);
    }
    if (enabled) {
        const bool ignore = _ignoreSize;
        // A bar that adapted to its picture keeps the picture's size as its own.
        if (!hasCustomSize()) Widget::setContentSize(_contentSize);
        ignoreContentAdaptWithSize(false);
        // Restored after the call above, which has just stored false; switching nine slices off
        // hands this value back.
        _prevIgnoreSize = ignore;
    } else {
        // The mode flag is already false here, so the override lets even a true value through.
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    setCapInsets(_capInsets);
    handleSpriteFlipX();
    _barRendererAdaptDirty = true;
    adaptRenderers();
    // Runs after adaptRenderers(), which may have changed the total length.
    updateProgressBar();
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    if (_scale9Enabled && _barRenderer) _barRenderer->setCapInsets(capInsets);
}

// While nine slices are on, a request to adapt to the picture is dropped and not remembered; a
// request for a custom size still passes.
void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    if (!_scale9Enabled || !ignore) {
        Widget::ignoreContentAdaptWithSize(ignore);
        _prevIgnoreSize = ignore;
    }
}

void LoadingBar::onSizeChanged() {
    _barRendererAdaptDirty = true;
    Widget::onSizeChanged();
}

void LoadingBar::adaptRenderers() {
    if (!_barRendererAdaptDirty) return;
    // Cleared before the work, so a size change made during it marks the bar again.
    _barRendererAdaptDirty = false;
    barRendererScaleChangedWithSize();
}

void LoadingBar::barRendererScaleChangedWithSize() {
    if (!_barRenderer) return;
    if (_ignoreSize) {
        if (!_scale9Enabled) {
            _totalLength = _barRendererTextureSize.width;
            _barRenderer->setScale(1.f);
        }
    } else {
        _totalLength = _contentSize.width;
        if (_scale9Enabled) {
            setScale9Scale();
            _barRenderer->setScale(1.f);
        } else {
            const Size ts = _barRendererTextureSize;
            // Guards the divisions below against an empty picture, as after a failed load.
            if (ts.width <= 0.f || ts.height <= 0.f) {
                _barRenderer->setScale(1.f);
            } else {
                // Divides by the uncut picture's size, not the currently shown part, so the scale
                // does not depend on the percent.
                _barRenderer->setScaleX(_contentSize.width / ts.width);
                _barRenderer->setScaleY(_contentSize.height / ts.height);
            }
        }
    }
    placeBarRenderer();
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
    auto* b = dynamic_cast<LoadingBar*>(model);
    if (!b) return;
    _prevIgnoreSize = b->_prevIgnoreSize;
    // The mode is copied before the picture so that setupTexture() already runs its nine-slice
    // branch when the model uses one.
    setScale9Enabled(b->_scale9Enabled);
    loadTexture(b->_textureFile, b->_renderBarTexType);
    setCapInsets(b->_capInsets);
    setPercent(b->_percent);
    setDirection(b->_direction);
}

}  // namespace engine::ui
