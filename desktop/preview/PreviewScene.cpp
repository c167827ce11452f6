/*
 * Builds the grey backdrop in init(), then show() runs a kind's factory and attaches its result,
 * so init() must have succeeded first.
 */
#include "desktop/preview/PreviewScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace desktop {

bool PreviewScene::init() {
    if (!kx::BaseScene::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    if (auto* backdrop = engine::LayerColor::create(engine::Color4B(48, 48, 48, 255), size.width, size.height)) {
        backdrop->setPosition(origin);
        backdrop->setTag(kBackdropTag);
        // Order -1 keeps the backdrop behind nodes added with the default order.
        addChild(backdrop, -1);
    }
    return true;
}

std::string PreviewScene::show(const PreviewRegistry::Kind& kind, const std::string& name) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    PreviewContext ctx{name, this, engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2), size};
    Preview made = kind.factory(ctx);
    // The error is tested first, so a failed kind never gets a node attached here.
    if (!made.error.empty()) return made.error;
    if (made.node) {
        if (made.centred) made.node->setPosition(ctx.centre);
        addChild(made.node);
        // Not retained: the scene's child list is what keeps the node alive.
        _shown = made.node;
    }
    return {};
}

}  // namespace desktop
