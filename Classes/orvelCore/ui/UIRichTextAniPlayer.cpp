// The "aniplayer" tag's player.
//
// SEAM: the framework has no animation players yet (kx::AniPlayer). Until
// it has, no player is made and the tag adds nothing to the text. Once
// kx::AniPlayer exists this becomes:
//
//     AniPlayer* player = AniPlayer::create(name, action, 0, true, PlayLoop, PlayForward);
//     if (!player) return {};
//     return {player, player->getCollisionBox()};
#include "orvelCore/ui/UIRichTextTags.h"

namespace kx {

InlineAniPlayer createInlineAniPlayer(const std::string&, int) { return {}; }

}  // namespace kx
