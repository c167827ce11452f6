// `--preview ani:CLASS:ACTION`: an animation player (kx::AniPlayer) of an animation class of the
// pack ("Scene/scene.config": its id, or its animation file name) looping one action at the
// design centre, updating itself: a clip player for a class with an ".actor" file, a skeletal
// player for one with only a ".sp" file. At exit the screen summary gives the kind, where the
// player is in its action and what it drew in the last frame.
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/SpineAniPlayer.h"
#include "orvelCore/effects/SpriteEx.h"
#include "spine/Animation.h"
#include "spine/TrackEntry.h"

namespace {

// The player shown (retained) and its class.
kx::AniPlayer* g_player = nullptr;
int g_class = -1;
// Counts calls of the play-over function since the current player was made; the skeletal summary
// reports it as completed loops.
int g_overs = 0;

// True when the entire text is one int. Empty text, trailing characters and overflow give false,
// but "12x" still leaves 12 in `out`, so callers must go by the result and not by the value.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Draws of the last frame whose owner lies in the player's subtree.
size_t drawsBelow(const engine::Node* root) {
    size_t n = 0;
    for (const engine::DrawRecord& d : engine::Director::getInstance()->getRenderer()->getDraws()) {
        // Climbs from the draw's owner through its parents. The climb starts at the owner itself,
        // so draws of `root` count too, and the break counts each draw once. A draw without an
        // owner adds nothing.
        for (auto* node = static_cast<const engine::Node*>(d.owner); node; node = node->getParent()) {
            if (node != root) continue;
            ++n;
            break;
        }
    }
    return n;
}

desktop::Preview makeAniPlayer(const desktop::PreviewContext& ctx) {
    // The last ':' separates the action, so a class name may hold colons: "a:b:2" is class "a:b"
    // with action 2. Both sides must be non-empty.
    const size_t colon = ctx.name.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == ctx.name.size())
        return desktop::Preview::failure("ani: needs CLASS:ACTION (a class id or animation file name)");
    const std::string classText = ctx.name.substr(0, colon);
    int action = 0;
    if (!parseInt(ctx.name.substr(colon + 1), action))
        return desktop::Preview::failure("ani: the action '" + ctx.name.substr(colon + 1) + "' is not a number");
    const auto* scenes = kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    int aniClass = -1;
    // A numeric text is taken as the class id, so a file name made of digits alone is never looked
    // up by name. If parsing fails, the lookup overwrites whatever parseInt() left behind.
    if (!parseInt(classText, aniClass)) aniClass = scenes->getClassIDByAniFileName(classText);
    const std::string& fileName = scenes->getAniFileNameByClassID(aniClass);
    kx::AniPlayer* player = kx::AniPlayer::create(kx::AnimationID(aniClass, action, 0, true, kx::PlayLoop));
    if (!player)
        return desktop::Preview::failure("no animation class '" + classText +
                                         "' with a clip or skeleton action file in the pack");
    // Reset before the callback is attached, so the loops of an earlier preview are not counted
    // for this one.
    g_overs = 0;
    player->setPlayOverFunction([](void*) { ++g_overs; });
    // The previous player is let go and the new one retained, which keeps it readable for the exit
    // summary independently of the scene.
    if (g_player) g_player->release();
    g_player = player;
    g_player->retain();
    g_class = aniClass;
    kx::BaseAniPlayer* inner = player->getPlayer();
    // The player type decides which static_cast is valid. Both casts are unchecked, so a further
    // player type would need its own branch here and in the summary below.
    if (player->getPlayerType() == kx::BaseAniPlayer::kClipPlayer) {
        engine::log("blockpuzzle: animation class %d (%s) action %d: a clip player of %d sequences, %zu sprites",
                    aniClass, fileName.c_str(), action, inner->getSequenceCount(),
                    static_cast<kx::ClipAniPlayer*>(inner)->getChildSprites().size());
    } else {
        auto* skeletal = static_cast<kx::SpineAniPlayer*>(inner);
        // Track 0 is asked for its current entry. A missing skeleton, entry or animation ends up
        // as "nothing" in the log line.
        spine::TrackEntry* entry = skeletal->getSkeleton() ? skeletal->getSkeleton()->getCurrent(0) : nullptr;
        engine::log("blockpuzzle: animation class %d (%s) action %d: a skeletal player of %d actions playing %s",
                    aniClass, fileName.c_str(), action, inner->getActionCount(),
                    entry && entry->getAnimation() ? entry->getAnimation()->getName().c_str() : "nothing");
    }
    // Unlike the action kind, this one hands over its node, and PreviewScene::show() places it at
    // the design centre and adds it.
    return desktop::Preview::of(player);
}

const desktop::PreviewKind kAniPlayer("ani",
                                      "CLASS:ACTION: an animation player of a class (id or file name) of the pack",
                                      makeAniPlayer);

const desktop::ScreenSummaryPart kAniPlayerSummary("ani", [] {
    // An empty text stands for no animation preview in this run.
    if (!g_player || !g_player->getPlayer()) return std::string();
    kx::BaseAniPlayer* inner = g_player->getPlayer();
    char line[200];
    if (g_player->getPlayerType() == kx::BaseAniPlayer::kClipPlayer) {
        auto* clip = static_cast<kx::ClipAniPlayer*>(inner);
        // Draws are counted below the inner player, not the outer AniPlayer, so anything the outer
        // node drew itself is left out. snprintf cuts the text if it would exceed the buffer.
        std::snprintf(line, sizeof line,
                      "class %d clip action %d at sequence %d of %d after %d steps, %zu sprite draws in the last frame",
                      g_class, clip->getActionID(), clip->getSequenceID(), clip->getSequenceCount(),
                      clip->getStepCount(), drawsBelow(clip));
    } else {
        // The loop count comes from g_overs, whereas the clip branch reports the player's own
        // sequence and step counters.
        std::snprintf(line, sizeof line, "class %d skeleton action %d, %d loops completed, %zu draws in the last frame",
                      g_class, inner->getActionID(), g_overs, drawsBelow(inner));
    }
    return std::string(line);
});

}  // namespace
