/*
 * Lays out and fades the scroll indicator of a scroll view. onScrolled reads the view size,
 * container size and container position from the parent and derives the bar's length and place
 * from them. The touch handlers, onScrolled and update share _touching and _autoHideRemainingTime:
 * a touch holds the bar visible, while a scroll or the end of a touch restarts the countdown that
 * update turns into falling opacity. The margin and width setters just store values, which the
 * next onScrolled applies.
 */
#include "engine/ui/ScrollViewBar.h"

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollViewBar::ScrollViewBar(ScrollView* parent, Direction direction) : _parentScroll(parent), _direction(direction) {}

ScrollViewBar* ScrollViewBar::create(ScrollView* parent, Direction direction) {
    auto* b = new ScrollViewBar(parent, direction);
    if (b->init()) {
        b->autorelease();
        return b;
    }
    b->release();
    return nullptr;
}

bool ScrollViewBar::init() {
    if (!Node::init()) return false;
    _body = LayerColor::create(Color4B(52, 65, 87, 255), _width, 0.f);
    if (!_body) return false;
    _body->setPosition(Vec2::ZERO);
    addChild(_body);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // With auto-hide on, the bar starts invisible until a scroll or touch shows it.
    applyOpacity(_autoHideEnabled ? 0 : _opacity);
    return true;
}

void ScrollViewBar::applyOpacity(uint8_t opacity) { setOpacity(opacity); }

void ScrollViewBar::setPositionFromCorner(const Vec2& positionFromCorner) { _marginFromBoundary = positionFromCorner; }

void ScrollViewBar::setWidth(float width) { _width = std::max(0.f, width); }

void ScrollViewBar::setAutoHideEnabled(bool enabled) {
    _autoHideEnabled = enabled;
    if (!enabled) {
        _autoHideRemainingTime = 0.f;
        applyOpacity(_opacity);
    } else if (!_touching && _autoHideRemainingTime <= 0.f) {
        applyOpacity(0);
    }
}

void ScrollViewBar::setBarColor(const Color3B& color) { setColor(color); }

void ScrollViewBar::setBarOpacity(uint8_t opacity) {
    _opacity = opacity;
    // A bar hidden by auto-hide stays at opacity 0 and picks up the stored value when it is next
    // shown.
    if (!_autoHideEnabled || _touching || _autoHideRemainingTime > 0.f) applyOpacity(opacity);
}

void ScrollViewBar::onScrolled(const Vec2& outOfBoundary) {
    if (!_parentScroll) return;
    const Size view = _parentScroll->getContentSize();
    const Size inner = _parentScroll->getInnerContainerSize();
    const Vec2 pos = _parentScroll->getInnerContainerPosition();
    const bool vertical = _direction == Direction::VERTICAL;
    const float viewLen = vertical ? view.height : view.width;
    const float innerLen = vertical ? inner.height : inner.width;
    const float room = std::max(0.f, viewLen - 2.f * (vertical ? _marginFromBoundary.y : _marginFromBoundary.x));
    // Visible share of the content, shortened further while the content is pulled past an edge.
    float share = innerLen > 0.f ? viewLen / innerLen : 1.f;
    const float over = vertical ? outOfBoundary.y : outOfBoundary.x;
    if (viewLen > 0.f) share *= std::max(0.f, 1.f - std::abs(over) / viewLen);
    // Long content still leaves a bar twice as long as it is wide. Capping that minimum at room
    // keeps the clamp's lower bound from exceeding its upper one. Horizontal example: view 200,
    // content 800, margin 20 and width 4 give room 160, share 0.25 and length 40.
    _length = std::clamp(room * std::min(1.f, share), std::min(room, 2.f * _width), room);
    // 0 at the top (vertical) or left (horizontal) end, 1 at the other end.
    const float range = viewLen - innerLen;
    // Content that fits gives a range of 0 or more; t is then 0 and the division is skipped.
    float t = range < 0.f ? (vertical ? pos.y : pos.x) / range : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    if (vertical) {
        const float y = _marginFromBoundary.y + (room - _length) * t;
        setPosition(Vec2(view.width - _marginFromBoundary.x - _width / 2.f, y));
        setContentSize(Size(_width, _length));
    } else {
        // In the example above, pos.x = -300 over range -600 gives t = 0.5 and x = 20 + 120 * 0.5
        // = 80.
        const float x = _marginFromBoundary.x + (room - _length) * t;
        setPosition(Vec2(x, _marginFromBoundary.y - _width / 2.f));
        setContentSize(Size(_length, _width));
    }
    if (_body) _body->setContentSize(getContentSize());
    if (_autoHideEnabled && !_touching) {
        _autoHideRemainingTime = _autoHideTime;
        applyOpacity(_opacity);
    }
}

void ScrollViewBar::onTouchBegan() {
    _touching = true;
    if (_autoHideEnabled) applyOpacity(_opacity);
}

void ScrollViewBar::onTouchEnded() {
    _touching = false;
    if (_autoHideEnabled) _autoHideRemainingTime = _autoHideTime;
}

void ScrollViewBar::update(float dt) {
    if (!_autoHideEnabled || _touching || _autoHideRemainingTime <= 0.f) return;
    _autoHideRemainingTime -= dt;
    if (_autoHideRemainingTime <= 0.f) {
        _autoHideRemainingTime = 0.f;
        applyOpacity(0);
    } else if (_autoHideTime > 0.f) {
        // The fade is linear: opacity 100, time 0.2 and 0.1 remaining give 50. The cap at 1
        // matters when the auto-hide time is shortened during a countdown.
        applyOpacity(uint8_t(_opacity * std::min(1.f, _autoHideRemainingTime / _autoHideTime)));
    }
}

}  // namespace engine::ui
