/*
 * Keeps a bar sprite cut or stretched to a percentage while its fixed edge sits on one of the four
 * sides of the widget. A new picture or a new direction goes through setupTexture(), which
 * measures the whole picture, then places the sprite and then applies the percent. The measured
 * size and rectangle are the reference for later cuts, so they must be taken while the sprite
 * shows the uncut picture. The total length is shared by placing and stretching and has to be
 * current before either runs.
 */
#include "orvelCore/ui/LoadingBarExtend.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace kx {

LoadingBarExtend::LoadingBarExtend() = default;
LoadingBarExtend::~LoadingBarExtend() = default;

LoadingBarExtend* LoadingBarExtend::create() {
    auto* bar = new LoadingBarExtend();
    if (bar->init()) {
        bar->autorelease();
        return bar;
    }
    // The object is not in the autorelease pool yet, so the reference from new is given back here.
    bar->release();
    return nullptr;
}

LoadingBarExtend* LoadingBarExtend::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBarExtend* LoadingBarExtend::create(const std::string& textureName, TextureResType texType, float percentage) {
    LoadingBarExtend* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(textureName, texType);
    // The percent comes after the picture because the cut is worked out from the picture's
    // measured size. Only the lower end is clamped here: -5 becomes 0, while 120 is passed on as
    // it is.
    bar->setPercent(percentage < 0.f ? 0.f : percentage);
    return bar;
}

void LoadingBarExtend::setDirection(int direction) {
    // The current direction returns early too, so repeating a call costs no reload.
    if (direction < Direction_Left || direction > Direction_Bottom || direction == _extendDirection) return;
    // Set before the reload, since isVertical() and axisLength() read it while the picture is set
    // up again.
    _extendDirection = direction;
    if (_barRenderer) {
        if (!_textureFile.empty()) {
            loadTexture(_textureFile, _renderBarTexType);
        } else if (_barRenderer->getTexture()) {
            // A frame given by pointer: back to its whole rectangle, then set up again.
            _barRenderer->setTextureRect(_barRendererTextureRect, _barRenderer->isTextureRectRotated(),
                                         _barRendererTextureRect.size);
            // Needs the whole rectangle put back first. A 200 wide picture cut to 100 at 50
            // percent would otherwise be recorded as 100 wide and be cut to 50 the next time.
            setupTexture();
        }
    }
    placeBarRenderer();
    handleSpriteFlipX();
}

// Every value other than RIGHT ends up as left, so the vertical directions can be reached only
// through the int overload.
void LoadingBarExtend::setDirection(engine::ui::LoadingBar::Direction direction) {
    setDirection(direction == engine::ui::LoadingBar::Direction::RIGHT ? Direction_Right : Direction_Left);
}

void LoadingBarExtend::loadTexture(engine::SpriteFrame* frame) {
    if (!frame || !_barRenderer) return;
    // The empty name is what later sends setDirection() to its branch for frames given by pointer,
    // as there is no name to load again.
    _textureFile.clear();
    _renderBarTexType = TextureResType::PLIST;
    // A frame that cannot be shown leaves the sprite with no texture and a zero rectangle, so the
    // earlier picture does not stay on screen.
    if (!_barRenderer->initWithSpriteFrame(frame)) {
        _barRenderer->setTexture(static_cast<engine::Texture2D*>(nullptr));
        _barRenderer->setTextureRect(engine::Rect::ZERO);
    }
    setupTexture();
}

void LoadingBarExtend::setupTexture() {
    if (!_barRenderer) return;
    // Size and rectangle are recorded before updateProgressBar() below cuts the sprite; every
    // later cut starts from these two values.
    _barRendererTextureSize = _barRenderer->getContentSize();
    _barRendererTextureRect = _barRenderer->getTextureRect();
    _barRenderer->setScale9Enabled(_scale9Enabled);
    if (_scale9Enabled) _barRenderer->setCapInsets(_capInsets);
    handleSpriteFlipX();
    updateChildrenDisplayedRGBA();
    // A nine-slice bar without a size of its own takes its picture's.
    if (_scale9Enabled && !hasCustomSize()) Widget::setContentSize(_barRendererTextureSize);
    updateContentSizeWithTextureSize(_barRendererTextureSize);
    // Read after the content size may have changed above, and before placeBarRenderer(), which
    // puts the right and top edges at this length.
    _totalLength = axisLength(_contentSize);
    placeBarRenderer();
    updateProgressBar();
    _barRendererAdaptDirty = true;
}

// The anchor lies on the edge the bar grows from, so a change of the sprite's size moves only the
// opposite edge. In a 300 x 20 widget, direction 1 puts the anchor at (300, 10) and the bar
// extends leftwards from there.
void LoadingBarExtend::placeBarRenderer() {
    if (!_barRenderer) return;
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    switch (_extendDirection) {
        case Direction_Right:
            _barRenderer->setAnchorPoint(engine::Vec2(1.f, 0.5f));
            _barRenderer->setPosition(engine::Vec2(_totalLength, h / 2.f));
            break;
        case Direction_Top:
            _barRenderer->setAnchorPoint(engine::Vec2(0.5f, 1.f));
            _barRenderer->setPosition(engine::Vec2(w / 2.f, _totalLength));
            break;
        case Direction_Bottom:
            _barRenderer->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            _barRenderer->setPosition(engine::Vec2(w / 2.f, 0.f));
            break;
        default:
            _barRenderer->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            _barRenderer->setPosition(engine::Vec2(0.f, h / 2.f));
            break;
    }
}

// A cut keeps the rectangle's origin, which is the picture's left and top. Mirroring brings that
// side to the right or bottom edge, where those two directions start. Both flips are set on each
// call, so one left by an earlier direction is cleared.
void LoadingBarExtend::handleSpriteFlipX() {
    if (!_barRenderer) return;
    _barRenderer->setFlippedX(!_scale9Enabled && _extendDirection == Direction_Right);
    _barRenderer->setFlippedY(!_scale9Enabled && _extendDirection == Direction_Bottom);
}

void LoadingBarExtend::updateProgressBar() {
    if (!_barRenderer) return;
    if (_scale9Enabled) {
        setScale9Scale();
        return;
    }
    // At 25 percent a 200 wide picture is cut to 50. In a 400 wide widget the sprite's scale is 2,
    // so 100 is covered, again a quarter.
    const float fraction = _percent / 100.f;
    engine::Rect rect = _barRendererTextureRect;
    if (isVertical())
        rect.size.height = _barRendererTextureSize.height * fraction;
    else
        rect.size.width = _barRendererTextureSize.width * fraction;
    _barRenderer->setTextureRect(rect, _barRenderer->isTextureRectRotated(), rect.size);
    // Shown at the cut size; the widget's size is reached through the sprite's scale.
    _barRenderer->setPreferredSize(rect.size);
}

// Only the axis follows the percent; the other side keeps the full content size. A horizontal 300
// x 20 bar at 40 percent gets 120 x 20.
void LoadingBarExtend::setScale9Scale() {
    if (!_barRenderer) return;
    const float length = _percent / 100.f * _totalLength;
    _barRenderer->setPreferredSize(isVertical() ? engine::Size(_contentSize.width, length)
                                                : engine::Size(length, _contentSize.height));
}

void LoadingBarExtend::barRendererScaleChangedWithSize() {
    if (!_barRenderer) return;
    // When the widget ignores its own size, the picture is shown unscaled and its own extent is
    // the length.
    if (_ignoreSize) {
        if (!_scale9Enabled) {
            _totalLength = axisLength(_barRendererTextureSize);
            _barRenderer->setScale(1.f);
        }
    } else {
        _totalLength = axisLength(_contentSize);
        if (_scale9Enabled) {
            setScale9Scale();
            _barRenderer->setScale(1.f);
        } else {
            const engine::Size& ts = _barRendererTextureSize;
            // A picture without an extent would mean dividing by zero below, so the scale stays 1.
            if (ts.width <= 0.f || ts.height <= 0.f) {
                _barRenderer->setScale(1.f);
            } else {
                _barRenderer->setScaleX(_contentSize.width / ts.width);
                _barRenderer->setScaleY(_contentSize.height / ts.height);
            }
        }
    }
    // Last, because the total length may have changed above and the right and top positions depend
    // on it.
    placeBarRenderer();
}

void LoadingBarExtend::setOpacity(uint8_t opacity) {
    if (_barRenderer) _barRenderer->setOpacity(opacity);
}

uint8_t LoadingBarExtend::getOpacity() const { return _barRenderer ? _barRenderer->getOpacity() : 255; }

engine::ui::Widget* LoadingBarExtend::createCloneInstance() { return LoadingBarExtend::create(); }

void LoadingBarExtend::copySpecialProperties(engine::ui::Widget* model) {
    engine::ui::LoadingBar::copySpecialProperties(model);
    // A model of another class fails the cast, and the direction stays as it is.
    if (auto* bar = dynamic_cast<LoadingBarExtend*>(model)) setDirection(bar->_extendDirection);
}

}  // namespace kx
