#pragma once

#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/AniPlayType.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationID.h"

namespace engine {
class GLProgramState;
}

namespace kx {

// How the widgets (the animation box, the buttons, the check boxes) make
// and drive their animation players: a widget's player is made the same way
// everywhere, and the few inner-player operations they use are null-safe
// here (a player can be left without an inner player, and any pointer may be
// null).
class UIAniPlayerLink {
public:
    using Player = AniPlayer;
    using PlayOverFunction = BaseAniPlayer::PlayOverFunction;

    // A player of the file's animation, or null. With `forWidget` its inner
    // player stops advancing while the widget is hidden (colour and opacity
    // cascade in every player).
    static Player* create(const std::string& fileName, int action, int sequence, bool selfUpdate, AniPlayState state,
                          AniPlayType type, bool forWidget = true);
    static Player* create(const AnimationID& id, bool forWidget = true);

    // Language-dependent images: image names go through the current
    // language's font-path mapping, the skin is the current language tag.
    static void useLanguageImages(Player* player);
    static void resetAnimation(Player* player, const AnimationID& id);
    // The inner player's play state, from the action's start.
    static void setPlayState(Player* player, AniPlayState state);
    // An empty function clears it.
    static void setPlayOverFunction(Player* player, const PlayOverFunction& function);
    // The inner player back to its initial action, from the beginning.
    static void restart(Player* player);
    // The inner player's collision box; empty without one.
    static engine::Rect getCollisionBox(Player* player);
    static engine::GLProgramState* getBaseGLProgramState(Player* player);

private:
    static Player* prepare(Player* player, bool forWidget);
};

}  // namespace kx
