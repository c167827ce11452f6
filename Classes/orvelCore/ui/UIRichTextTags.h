#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
}

namespace kx {

class RichElement;

// The tags the rich-text control adds to the markup:
// - "aniplayer" (name, action = -1, color = white, scaleX = 1, scaleY = 1):
//   an animation player inline, sized by its collision box times the
//   scales; a line break without name or with a negative action;
// - "netImage" (url, default, width = -1, height = -1): the picture at the
//   URL (from the texture cache, else the default picture while it is
//   fetched); a line break without URL.
// Registering again replaces them with the same handlers.
void registerRichTextControlTags();

// What the tags make of their attributes (the style part is always empty).
std::pair<engine::ValueMap, RichElement*> richTextAniPlayerTag(const engine::ValueMap& attributes);
std::pair<engine::ValueMap, RichElement*> richTextNetImageTag(const engine::ValueMap& attributes);

// An inline animation player and the collision box it is sized by.
struct InlineAniPlayer {
    engine::Node* player = nullptr;
    engine::Rect collisionBox;
};
// The player of animation `name` running `action` from sequence 0,
// advancing by itself, looping, forward.
InlineAniPlayer createInlineAniPlayer(const std::string& name, int action);

}  // namespace kx
