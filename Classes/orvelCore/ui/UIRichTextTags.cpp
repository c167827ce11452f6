/*
 * Turns the two custom tags into elements that the rich-text widget can lay out like a piece of
 * text. Each handler reads its attributes, builds a node, wraps it in a holder of the size to
 * reserve and returns that as a custom element. A picture not yet cached is also requested from
 * the network, and its callback later changes the sprite in place or has the whole control laid
 * out again. For that the handler needs the control being laid out, which UIRichTextSimple makes
 * available only during its layout.
 */
#include "orvelCore/ui/UIRichTextTags.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/net/GameServiceClient.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "orvelCore/ui/richtext/RichElementCustomNode.h"
#include "orvelCore/ui/richtext/RichElementNewLine.h"
#include "orvelCore/ui/richtext/RichText.h"

namespace kx {

namespace {

using engine::Value;
using engine::ValueMap;
using Style = std::pair<ValueMap, RichElement*>;

std::string textOf(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// The fallback stands for a missing attribute only; one that is present is converted whatever its
// text.
float numberOf(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : Tools::toFloat(it->second.asString());
}

Style newLine() { return {ValueMap(), RichElementNewLine::create(0, engine::Color3B::WHITE, 255)}; }

// A plain node of the content's size with the content at its centre.
engine::Node* holderOf(engine::Node* content, const engine::Size& size) {
    // The holder carries the size, so the content can be scaled without changing the space
    // reserved for it.
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(size);
    holder->setCascadeOpacityEnabled(true);
    content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content->setPosition(size.width / 2, size.height / 2);
    holder->addChild(content);
    return holder;
}

// Shows the texture in the sprite at the given size (a side below 0: the
// texture's own); the size it ends up with.
engine::Size showTexture(engine::Sprite* sprite, engine::Texture2D* texture, float width, float height) {
    if (!texture) {
        // With nothing to show, the given sides still reserve space: width 64 without a height
        // gives 64 x 0.
        return engine::Size(width >= 0 ? width : 0, height >= 0 ? height : 0);
    }
    const engine::Size natural = texture->getContentSize();
    sprite->setTexture(texture);
    // The rectangle is set again because the new texture may differ in size from the one before.
    sprite->setTextureRect(engine::Rect(0, 0, natural.width, natural.height));
    const engine::Size size(width >= 0 ? width : natural.width, height >= 0 ? height : natural.height);
    // Each axis is scaled on its own, so proportions can change: a 128 x 64 texture with only
    // width 64 given becomes 64 x 64, at scales 0.5 and 1. A natural side of 0 keeps scale 1 and
    // avoids dividing by zero.
    sprite->setScale(natural.width > 0 ? size.width / natural.width : 1, natural.height > 0 ? size.height / natural.height : 1);
    return size;
}

}  // namespace

void registerRichTextControlTags() {
    RichText::setTagDescription("aniplayer", false, richTextAniPlayerTag);
    RichText::setTagDescription("netImage", false, richTextNetImageTag);
}

Style richTextAniPlayerTag(const ValueMap& attributes) {
    const std::string name = textOf(attributes, "name");
    const int action = attributes.count("action") ? Tools::toInt(textOf(attributes, "action")) : -1;
    // A missing action counts as -1, so it ends here like a negative one, and the tag becomes a
    // line break. A player that fails to load gives a null element instead.
    if (name.empty() || action < 0) return newLine();
    const InlineAniPlayer made = createInlineAniPlayer(name, action);
    if (!made.player) return {ValueMap(), nullptr};
    const engine::Color3B color =
        attributes.count("color") ? RichText::color3BWithString(textOf(attributes, "color")) : engine::Color3B::WHITE;
    const float scaleX = numberOf(attributes, "scaleX", 1.0f);
    const float scaleY = numberOf(attributes, "scaleY", 1.0f);
    engine::Node* player = made.player;
    player->setColor(color);
    player->setScale(scaleX, scaleY);
    // The space reserved is the scaled collision box: 80 x 100 at scales of 0.5 takes 40 x 50.
    const engine::Size size(scaleX * made.collisionBox.size.width, scaleY * made.collisionBox.size.height);
    player->setContentSize(size);
    return {ValueMap(), RichElementCustomNode::create(0, engine::Color3B::WHITE, 255, holderOf(player, size))};
}

Style richTextNetImageTag(const ValueMap& attributes) {
    const std::string url = textOf(attributes, "url");
    if (url.empty()) return newLine();
    const std::string placeholder = textOf(attributes, "default");
    const float width = numberOf(attributes, "width", -1.0f);
    const float height = numberOf(attributes, "height", -1.0f);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();

    engine::Sprite* sprite = engine::Sprite::create();
    engine::Texture2D* arrived = cache->getTextureForKey(url);
    // A texture cached under the URL wins over the placeholder, and then no request is made.
    engine::Texture2D* shown = arrived ? arrived : (placeholder.empty() ? nullptr : cache->addImage(placeholder));
    const engine::Size size = showTexture(sprite, shown, width, height);
    engine::Node* holder = holderOf(sprite, size);

    if (!arrived) {
        UIRichTextSimple* control = UIRichTextSimple::getLayingOutControl();
        WeakLifeToken token = control ? control->getLifeToken() : WeakLifeToken();
        // Both sides are needed; with one missing, the arriving picture can change the space it
        // takes.
        const bool sizeGiven = width >= 0 && height >= 0;
        sprite->retain();
        // The callback shares ownership of the sprite, so it can still be written to after its
        // text has been replaced. The reference is released with the last copy of the callback.
        std::shared_ptr<engine::Sprite> hold(sprite, [](engine::Sprite* s) { s->release(); });
        SingletonT<GameServiceClient>::getInstance()->requestTexture(
            url, [hold, width, height, sizeGiven, control, token](engine::Texture2D* texture) {
                // A failed download keeps the placeholder; laying the text
                // out again would only ask for the same picture again.
                if (!texture) return;
                showTexture(hold.get(), texture, width, height);
                // The control is a plain pointer and may be gone by now, so its life token is
                // checked before it is used. Laying out again replaces the elements, this sprite's
                // included.
                if (!sizeGiven && control && !token.expired()) control->setString(control->getString());
            });
    }
    return {ValueMap(), RichElementCustomNode::create(0, engine::Color3B::WHITE, 255, holder)};
}

}  // namespace kx
