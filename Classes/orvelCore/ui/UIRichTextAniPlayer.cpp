// The "aniplayer" tag's player.
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/ui/UIRichTextTags.h"

namespace kx {

// A player that cannot be created gives an empty result; one without an inner player is still
// returned, with a zero box.
InlineAniPlayer createInlineAniPlayer(const std::string& name, int action) {
    AniPlayer* player = AniPlayer::create(name, action, 0, true, PlayLoop, PlayForward);
    if (!player) return {};
    const BaseAniPlayer* inner = player->getPlayer();
    return {player, inner ? inner->getCollisionBox() : engine::Rect::ZERO};
}

}  // namespace kx
