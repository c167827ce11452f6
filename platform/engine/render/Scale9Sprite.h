#pragma once
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// A sprite drawn in nine slices: the corners keep their size, the edges stretch along one axis
// and the centre along both, to fill the preferred size (its content size). Cap insets are the
// centre slice, in the picture's points from its top-left corner; empty insets take the middle
// third. The four inset setters each change one edge and keep the others (all four at 0: the
// whole picture is the centre). When the preferred size is smaller than the corners, they
// shrink together. A flipped sprite shows the sliced picture mirrored within its size.
class Scale9Sprite : public Sprite {
public:
    enum class RenderingType { SIMPLE, SLICE };
    enum class State { NORMAL, GRAY };

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    bool initWithFile(const std::string& file) override;
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame) override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name) override;

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return _preferredSize; }
    // The size of the picture before stretching.
    const Size& getOriginalSize() const { return _originalSize; }
    void setContentSize(const Size& size) override;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _renderingType == RenderingType::SLICE; }
    void setRenderingType(RenderingType type);
    RenderingType getRenderingType() const { return _renderingType; }
    void setState(State state) { _state = state; }
    State getState() const { return _state; }

    void setSpriteFrame(SpriteFrame* frame) override;
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    using Sprite::setSpriteFrame;
    // The sprite whose picture is sliced (the node itself).
    Sprite* getSprite() { return this; }
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) override;
    using Sprite::setTextureRect;
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;

    // The drawn vertices: 16 (a 4 x 4 grid, bottom row first, left to right) when sliced, 4 when
    // simple; positions in the node's space.
    const std::vector<V3F_C4B_T2F>& getSliceVertices();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Scale9Sprite() = default;
    void updateColor() override;

private:
    void rebuild();
    void updateCapInsets();
    Tex2F texCoordAt(float px, float py) const;

    Rect _capInsets;
    float _insetLeft = 0.f, _insetTop = 0.f, _insetRight = 0.f, _insetBottom = 0.f;
    Size _preferredSize;
    Size _originalSize;
    bool _hasPreferredSize = false;
    bool _building = false;
    RenderingType _renderingType = RenderingType::SLICE;
    State _state = State::NORMAL;
    bool _dirty = true;
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<unsigned short> _indices;
};

}  // namespace engine
