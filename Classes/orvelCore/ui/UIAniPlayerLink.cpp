/*
 * Makes animation players for widgets and forwards calls to the player or to the inner player it
 * holds. Both create overloads pass through prepare; the other calls do nothing, or return an
 * empty or null result, when the object they need is null. No state is kept here.
 */
#include "orvelCore/ui/UIAniPlayerLink.h"

#include "orvelCore/core/MultiLanguageManager.h"

namespace kx {

// A null from a failed creation passes straight through, so callers of create must test the
// result.
UIAniPlayerLink::Player* UIAniPlayerLink::prepare(Player* player, bool forWidget) {
    if (player && forWidget) {
        if (BaseAniPlayer* inner = player->getPlayer()) inner->setStopWhenParentHidden(true);
    }
    return player;
}

UIAniPlayerLink::Player* UIAniPlayerLink::create(const std::string& fileName, int action, int sequence,
                                                 bool selfUpdate, AniPlayState state, AniPlayType type,
                                                 bool forWidget) {
    return prepare(AniPlayer::create(fileName, action, sequence, selfUpdate, state, type), forWidget);
}

UIAniPlayerLink::Player* UIAniPlayerLink::create(const AnimationID& id, bool forWidget) {
    return prepare(AniPlayer::create(id), forWidget);
}

void UIAniPlayerLink::useLanguageImages(Player* player) {
    if (!player) return;
    const MultiLanguageManager* languages = SingletonT<MultiLanguageManager>::getInstance();
    player->setCheckI18nFunc(
        [](const std::string& image) {
            // The manager is asked on every image lookup, so the path follows the language of that
            // moment. The tag below is read once, so a later language change needs another call to
            // update it.
            return SingletonT<MultiLanguageManager>::getInstance()->getCurrentLanguageFontPath(image);
        },
        languages->getCurrentLanguageTag());
}

void UIAniPlayerLink::resetAnimation(Player* player, const AnimationID& id) {
    if (player) player->resetAnimation(id);
}

void UIAniPlayerLink::setPlayState(Player* player, AniPlayState state) {
    if (BaseAniPlayer* inner = player ? player->getPlayer() : nullptr) inner->setPlayState(state, true);
}

void UIAniPlayerLink::setPlayOverFunction(Player* player, const PlayOverFunction& function) {
    if (player) player->setPlayOverFunction(function);
}

void UIAniPlayerLink::restart(Player* player) {
    if (BaseAniPlayer* inner = player ? player->getPlayer() : nullptr) inner->reset();
}

engine::Rect UIAniPlayerLink::getCollisionBox(Player* player) {
    const BaseAniPlayer* inner = player ? player->getPlayer() : nullptr;
    // The empty rectangle makes resizeAniplayerByCollisionBox leave the scale alone.
    return inner ? inner->getCollisionBox() : engine::Rect();
}

engine::GLProgramState* UIAniPlayerLink::getBaseGLProgramState(Player* player) {
    const BaseAniPlayer* inner = player ? player->getPlayer() : nullptr;
    return inner ? inner->getBaseGLProgramState() : nullptr;
}

}  // namespace kx
