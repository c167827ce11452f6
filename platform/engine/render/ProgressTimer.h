#pragma once
#include <vector>

#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage: a radial sweep clockwise from twelve o'clock around
// the midpoint (counter-clockwise when reversed), or a bar that grows from the midpoint along
// the axes whose change rate is 1. The default is radial with the midpoint at the centre. Its
// colour and opacity are kept on its sprite; a parent that cascades colour or opacity tints and
// fades the drawn shape as it does a child sprite.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    bool initWithSprite(Sprite* sprite);

    Type getType() const { return _type; }
    void setType(Type type);
    float getPercentage() const { return _percentage; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool reverse);
    void setReverseProgress(bool reverse) { setReverseDirection(reverse); }
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& point);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate);

    // The drawn shape: radial: a fan (centre first); bar: one quad (bottom-left, top-left,
    // bottom-right, top-right), or two when reversed. Positions are in the timer's space.
    const std::vector<V3F_C4B_T2F>& getVertexData();
    int getVertexCount() { return static_cast<int>(getVertexData().size()); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

protected:
    ProgressTimer();
    void updateColor() override;

private:
    void rebuild();
    V3F_C4B_T2F vertexAt(const Vec2& alpha) const;

    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    Sprite* _sprite = nullptr;
    bool _reverseDirection = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
    bool _dirty = true;
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<unsigned short> _indices;
    TrianglesCommand _command;
};

}  // namespace engine
