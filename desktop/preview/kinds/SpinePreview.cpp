// `--preview spine:SKELETON:ANIMATION[:SLOT]`: a skeleton of the pack (kx::Spine, its own
// atlas or the one "EFFECT/atlas.map" names) playing one of its animations in a loop at the
// design centre; with a slot name, a 24 x 24 white square hangs on that slot. At exit the screen
// summary gives the animation, its loops and the draws of the skeleton in the last frame.
#include <cstdio>
#include <string>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/effects/Spine.h"
#include "spine/Animation.h"
#include "spine/SkeletonData.h"
#include "spine/TrackEntry.h"

namespace {

// The skeleton shown (retained) and how often its animation completed.
kx::Spine* g_spine = nullptr;
int g_loops = 0;

std::string animationNames(const kx::Spine& node) {
    std::string names;
    for (const spine::Animation* a : node.getSkeletonAnimation()->getSkeletonData()->getAnimations())
        names += (names.empty() ? "" : ", ") + a->getName();
    return names;
}

desktop::Preview makeSpine(const desktop::PreviewContext& ctx) {
    const size_t first = ctx.name.find(':');
    if (ctx.name.empty() || first == std::string::npos || first == 0)
        return desktop::Preview::failure("spine: needs SKELETON:ANIMATION[:SLOT]");
    const std::string skeleton = ctx.name.substr(0, first);
    std::string animation = ctx.name.substr(first + 1), slot;
    if (const size_t second = animation.find(':'); second != std::string::npos) {
        slot = animation.substr(second + 1);
        animation.resize(second);
    }
    kx::Spine* node = kx::Spine::create(skeleton, "");
    if (!node) return desktop::Preview::failure("no skeleton '" + skeleton + "' in the pack (or not its atlas)");
    if (!node->findAnimation(animation))
        return desktop::Preview::failure("the skeleton '" + skeleton + "' has no animation '" + animation +
                                         "' (its animations: " + animationNames(*node) + ")");
    if (!slot.empty()) {
        engine::Sprite* square = engine::Sprite::create();
        square->setTextureRect(engine::Rect(0, 0, 24, 24));
        if (!node->addSlotChild(slot, square))
            return desktop::Preview::failure("the skeleton '" + skeleton + "' has no slot '" + slot + "'");
    }
    node->setAnimation(0, animation, true);
    g_loops = 0;
    node->setCompleteListener([](spine::TrackEntry*) { ++g_loops; }, nullptr);
    if (g_spine) g_spine->release();
    g_spine = node;
    g_spine->retain();
    engine::log("blockpuzzle: skeleton %s playing %s (%g s)%s%s", skeleton.c_str(), animation.c_str(),
                static_cast<double>(node->getAnimationDuration(animation)), slot.empty() ? "" : ", a square on ",
                slot.c_str());
    return desktop::Preview::of(node);
}

const desktop::PreviewKind kSpine("spine", "SKELETON:ANIMATION[:SLOT]: a skeleton of the pack playing an animation",
                                  makeSpine);

const desktop::ScreenSummaryPart kSpineSummary("spine", [] {
    if (!g_spine) return std::string();
    kx::SkeletonAnimation* skeleton = g_spine->getSkeletonAnimation();
    size_t draws = 0;
    for (const engine::DrawRecord& d : engine::Director::getInstance()->getRenderer()->getDrawnCommands())
        if (d.owner == skeleton &&
            (d.kind == engine::DrawRecord::Kind::QUADS || d.kind == engine::DrawRecord::Kind::TRIANGLES))
            ++draws;
    char line[160];
    std::snprintf(line, sizeof line, "%s, %d loop%s completed, %zu skeleton draw%s in the last frame",
                  g_spine->getAnimationName(nullptr).c_str(), g_loops, g_loops == 1 ? "" : "s", draws,
                  draws == 1 ? "" : "s");
    return std::string(line);
});

}  // namespace
