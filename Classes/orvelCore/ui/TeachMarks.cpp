/*
 * Builds the visible parts of a tutorial step and takes them away again. Spotlights go into the
 * layer's stencil node, the dimming layer into its clipping node, and tip and hand directly onto
 * the layer, each found later by its tag. Spot, tip and hand wrap their content in a plain holder
 * node that carries the position and the show action. close looks a mark up by tag, clears the tag
 * and lets the node leave after its exit action or through the scheduler.
 */
#include "orvelCore/ui/TeachMarks.h"

#include <memory>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "orvelCore/ui/UITeachLayerBase.h"

namespace kx {

namespace {

// A sprite frame of that name, else the image file.
engine::Sprite* createImage(const std::string& name) {
    if (name.empty()) return nullptr;
    // The cache is asked first because a name may be a frame of a loaded sheet or a file of its
    // own.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

engine::Scale9Sprite* createStretched(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return engine::Scale9Sprite::createWithSpriteFrameName(name);
    return engine::Scale9Sprite::create(name);
}

void showAction(engine::Node* node, int action) {
    if (node && action >= 0) SingletonT<VantaActionDataManager>::getInstance()->runActionByNode(node, action, -1);
}

// The tip's text: localised markup laid out over the tip rectangle's width.
UIRichTextSimple* createTipText(const std::string& key, const engine::Rect& rect, float lineSpacing) {
    return UIRichTextSimple::create(key, rect, false, lineSpacing);
}

}  // namespace

engine::Vec2 TeachMarks::center(const engine::Rect& rect) {
    return engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
}

bool TeachMarks::contains(const engine::Rect& rect, const engine::Vec2& p) {
    return p.x >= rect.getMinX() && p.x <= rect.getMaxX() && p.y >= rect.getMinY() && p.y <= rect.getMaxY();
}

engine::Vec2 TeachMarks::toNode(const engine::Vec2& viewPoint) { return Tools::ConvertPointFromGL(viewPoint); }

engine::LayerColor* TeachMarks::dimLayer(UITeachLayerBase* layer, bool create) {
    engine::ClippingNode* clip = layer ? layer->getClippingNode() : nullptr;
    if (!clip) return nullptr;
    // A child with this tag that is not a colour layer counts as missing.
    if (auto* dim = dynamic_cast<engine::LayerColor*>(clip->getChildByTag(UITeachLayerBase::kDimLayerTag)))
        return dim;
    if (!create) return nullptr;
    // Starts as fully opaque black.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    if (!dim) return nullptr;
    clip->addChild(dim, 0, UITeachLayerBase::kDimLayerTag);
    return dim;
}

engine::Node* TeachMarks::addSpot(UITeachLayerBase* layer, int tag, const std::string& image,
                                  const engine::Rect& rect, int action) {
    engine::Node* stencil = layer ? layer->getStencilNode() : nullptr;
    engine::Sprite* sprite = stencil ? createImage(image) : nullptr;
    engine::Node* holder = sprite ? engine::Node::create() : nullptr;
    // Any missing piece ends here, before anything has been attached to the layer.
    if (!holder) return nullptr;
    const engine::Size& size = sprite->getContentSize();
    // The stretch sits on the sprite, not the holder, so an action scaling the holder multiplies
    // it instead of overwriting it. A 50x50 image over a 200x100 rectangle gets scales 4 and 2.
    // The size checks avoid dividing by zero.
    if (size.width > 0.f) sprite->setScaleX(rect.size.width / size.width);
    if (size.height > 0.f) sprite->setScaleY(rect.size.height / size.height);
    holder->addChild(sprite);
    holder->setPosition(toNode(center(rect)));
    stencil->addChild(holder, 0, tag);
    showAction(holder, action);
    return holder;
}

engine::Node* TeachMarks::addTip(UITeachLayerBase* layer, const Tip& tip) {
    if (!layer || !tip.show || tip.text.empty()) return nullptr;
    UIRichTextSimple* text = createTipText(tip.text, tip.rect, tip.lineSpacing);
    engine::Node* node = text ? engine::Node::create() : nullptr;
    if (!node) return nullptr;
    // Lets a fade or tint run on the holder reach the text and the background; without it they
    // would keep their own opacity and colour.
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    text->setPosition(engine::Vec2::ZERO);
    node->addChild(text);
    if (!tip.background.empty()) {
        if (engine::Scale9Sprite* back = createStretched(tip.background)) {
            // Insets apply only when both origin coordinates are non-zero; an origin of (0, 12)
            // keeps the sprite's default insets.
            if (tip.insetOrigin.x != 0.f && tip.insetOrigin.y != 0.f)
                back->setCapInsets(engine::Rect(tip.insetOrigin.x, tip.insetOrigin.y, tip.insetSize.x, tip.insetSize.y));
            // The background follows the size of the laid-out text, not the tip rectangle, with
            // padding on both sides: text of 180x40 with padding (10, 6) gives 200x52.
            const engine::Size real = text->getRealSize();
            back->setContentSize(
                engine::Size(real.width + 2 * tip.padding.x, real.height + 2 * tip.padding.y));
            back->setPosition(engine::Vec2::ZERO);
            // The negative order draws the background behind the text, although it is added later.
            node->addChild(back, -1);
        }
    }
    node->setPosition(toNode(center(tip.rect)));
    layer->addChild(node, 0, UITeachLayerBase::kTipTag);
    showAction(node, tip.showAction);
    return node;
}

engine::Node* TeachMarks::addHand(UITeachLayerBase* layer, const std::vector<int>& animation, const engine::Vec2& at,
                                  int action) {
    // Checked before the elements are read, so a short list or the pair {-1, -1} gives no hand.
    if (!layer || animation.size() < 2 || animation[0] < 0 || animation[1] < 0) return nullptr;
    // The pair {5, 2} plays action 2 from the file that belongs to UI animation 5.
    const std::string file = SingletonT<UIManager>::getInstance()->getAniFileNameByUIAniID(animation[0]);
    AniPlayer* player = AniPlayer::create(file, animation[1], 0, true, PlayLoop, PlayForward);
    engine::Node* node = player ? engine::Node::create() : nullptr;
    if (!node) return nullptr;
    player->setCascadeColorEnabled(true);
    player->setCascadeOpacityEnabled(true);
    node->addChild(player);
    node->setPosition(toNode(at));
    layer->addChild(node, 0, UITeachLayerBase::kHandTag);
    showAction(node, action);
    return node;
}

bool TeachMarks::runThen(engine::Node* node, int action, std::function<void()> then) {
    if (!node || action < 0) return false;
    bool made = false;
    // The wrapper receives the action made for this node and appends `then` to it. `made` is a
    // local captured by reference, so the wrapper has to run before runActionByNodeBy returns. It
    // stays false when no action is handed over.
    SingletonT<VantaActionDataManager>::getInstance()->runActionByNodeBy(
        node, action,
        [&made, then](engine::FiniteTimeAction* clone) -> engine::FiniteTimeAction* {
            if (!clone) return nullptr;
            made = true;
            return engine::Sequence::create({clone, engine::CallFunc::create(then)});
        },
        -1);
    return made;
}

void TeachMarks::close(UITeachLayerBase* layer, int tag, int exitAction) {
    if (!layer) return;
    engine::Node* node = nullptr;
    // Spots are children of the stencil node; other tags are looked up on the layer itself. The
    // dimming layer hangs in the clipping node, so its tag is not found here.
    if (tag == UITeachLayerBase::kFirstSpotTag || tag == UITeachLayerBase::kSecondSpotTag) {
        if (engine::Node* stencil = layer->getStencilNode()) node = stencil->getChildByTag(tag);
    } else {
        node = layer->getChildByTag(tag);
    }
    if (!node) return;
    // Cleared before the exit action starts, so a second close does not find this mark again, and
    // a new mark can take the tag while the old one is still leaving.
    node->setTag(-1);
    if (exitAction >= 0) {
        bool made = false;
        SingletonT<VantaActionDataManager>::getInstance()->runActionByNodeBy(
            node, exitAction,
            [&made](engine::FiniteTimeAction* clone) -> engine::FiniteTimeAction* {
                if (!clone) return nullptr;
                made = true;
                // The removal is part of the sequence, so the node stays visible until its exit
                // action has finished.
                return engine::Sequence::create({clone, engine::RemoveSelf::create()});
            },
            -1);
        if (made) return;
    }
    // Held until the queued removal ran (or was dropped with the queue).
    node->retain();
    // The copies of the lambda share this one pointer, so the retain above is matched by exactly
    // one release, whether the lambda runs or is discarded.
    std::shared_ptr<engine::Node> held(node, [](engine::Node* n) { n->release(); });
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([held] {
        // The node may have lost its parent before the queue ran.
        if (held->getParent()) held->removeFromParent();
    });
}

}  // namespace kx
