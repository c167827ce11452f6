// Flip actions: only sprites can be flipped; other nodes are left alone.

#include "engine/actions/ActionInstant.h"
#include "engine/render/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->_flipped = flipped;
    a->autorelease();
    return a;
}
FlipX* FlipX::clone() const { return create(_flipped); }
// Sets the opposite fixed state; it does not restore what the sprite had before. The reverse of a
// flip to true always unflips.
FlipX* FlipX::reverse() const { return create(!_flipped); }
// The cast also yields null for a null target, so no separate check is needed.
void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->_flipped = flipped;
    a->autorelease();
    return a;
}
FlipY* FlipY::clone() const { return create(_flipped); }
// Like FlipX, inverts the stored flag without looking at the sprite.
FlipY* FlipY::reverse() const { return create(!_flipped); }
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipped);
}

}  // namespace engine
