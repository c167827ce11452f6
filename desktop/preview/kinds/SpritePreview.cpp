// `--preview sprite:FRAME`: a sprite of one sprite frame of the pack (the sheets the loading
// scene adds to the frame cache), shown at its own size.
#include "desktop/preview/PreviewRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

desktop::Preview makeSprite(const desktop::PreviewContext& ctx) {
    if (ctx.name.empty()) return desktop::Preview::failure("sprite: needs a sprite frame name");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(ctx.name);
    if (!frame) return desktop::Preview::failure("no sprite frame named '" + ctx.name + "' in the pack");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) return desktop::Preview::failure("the sprite frame '" + ctx.name + "' cannot be drawn");
    return desktop::Preview::of(sprite);
}

const desktop::PreviewKind kSprite("sprite", "FRAME: a sprite frame of the pack", makeSprite);

}  // namespace
