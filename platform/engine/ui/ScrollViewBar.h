#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

class ScrollView;

// The scroll position indicator of a scroll view: a bar of the given width along one edge, kept
// `positionFromCorner` away from the corner (x from the side edge, y from the end edge), whose
// length is the visible fraction of the content and whose place follows the scroll position.
// With auto-hide it shows while touched or scrolled and fades out after the auto-hide time.
class ScrollViewBar : public Node {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    static ScrollViewBar* create(ScrollView* parent, Direction direction);
    bool init() override;

    void setPositionFromCorner(const Vec2& positionFromCorner);
    const Vec2& getPositionFromCorner() const { return _marginFromBoundary; }
    void setWidth(float width);
    float getWidth() const { return _width; }
    float getLength() const { return _length; }
    Direction getDirection() const { return _direction; }

    void setAutoHideEnabled(bool enabled);
    bool isAutoHideEnabled() const { return _autoHideEnabled; }
    void setAutoHideTime(float seconds) { _autoHideTime = seconds; }
    float getAutoHideTime() const { return _autoHideTime; }
    void setBarColor(const Color3B& color);
    void setBarOpacity(uint8_t opacity);
    uint8_t getBarOpacity() const { return _opacity; }

    // The scroll view moved its container or changed a size.
    void onScrolled(const Vec2& outOfBoundary);
    void onTouchBegan();
    void onTouchEnded();
    // Runs the fade-out (called by the scroll view's per-frame update).
    void update(float dt) override;

protected:
    ScrollViewBar(ScrollView* parent, Direction direction);
    void applyOpacity(uint8_t opacity);

    ScrollView* _parentScroll;
    Direction _direction;
    LayerColor* _body = nullptr;
    Vec2 _marginFromBoundary{20.f, 20.f};
    float _width = 4.f;
    float _length = 0.f;
    bool _autoHideEnabled = true;
    float _autoHideTime = 0.2f;
    float _autoHideRemainingTime = 0.f;
    bool _touching = false;
    uint8_t _opacity = 100;
};

}  // namespace engine::ui
