#pragma once

#include <functional>
#include <stack>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class EventDispatcher;
class Layer;
class Node;
class Scene;
}  // namespace engine

namespace kx {
class AniPlayer;
class UIBase;
struct AnimationID;
}  // namespace kx

// The game's small presentation helpers: scene switches with or without a
// fade, delayed calls, shaking a node, vibrating under the user's switch,
// localised texts, animation boxes, popups, buttons, the touch sparkle,
// nicknames and the coin flight. Static functions only; engine thread only.
class CommonTools {
public:
    // How replaceScene wraps the new scene when it switches over time.
    enum class Transition { Fade, Plain };

    // Key of the shake's per-frame function on the shaken node.
    static constexpr const char* kShakeKey = "updateShake";
    static constexpr const char* kCoinEffect = "coin_rotate_01";
    static constexpr const char* kCoinArrivalEffect = "coin_get";
    static constexpr const char* kTouchEffect = "click_click";
    // Nicknames longer than this many bytes are cut.
    static constexpr size_t kNickNameBytes = 9;

    // Form names; emptied by a scene switch over time.
    static std::stack<std::string> formNameStack;

    // A fresh scene of the registered state id replaces the running one:
    // with seconds > 0 the form-name stack is emptied and the switch fades
    // (or runs the engine's plain transition) over that time, otherwise it
    // is immediate. Returns the new scene (not the transition); null, and
    // nothing done, for an id without a scene.
    static engine::Scene* replaceScene(int stateId, float seconds);
    static engine::Scene* replaceScene(int stateId, float seconds, Transition transition);

    // The node runs a delay and then the function; nothing once the node is
    // gone.
    static void delayTimeDo(engine::Node* node, float seconds, const std::function<void()>& fn);
    // From the delay on, every interval (0: every frame) the node jumps to a
    // random offset from where it stood (x 1 to 3 x amplitude, y 1 to
    // 4 x amplitude, in the quadrants (+,+), (-,+) and (-,-); C rand) until
    // delay plus duration have passed since the call; then it stands where it
    // stood with its scale, exactly. An amplitude below 1/3 shakes by 1.
    static void shakeNode(engine::Node* node, float duration, float delay, float interval, float amplitude);
    // Vibrates while the user's vibration switch is on.
    static void vibrate(float seconds);
    // The key's text in the current language (the key when it has none).
    static std::string toMultiString(const std::string& key);

    // Runs the game action on the node (no tag).
    static void runAction(engine::Node* node, int gameActionId);
    // The element runs a fresh copy of the game action; shown instead when
    // the id has no action.
    static void popBubble(kx::UIBase* element, int gameActionId);
    static void removePopUp(const std::string& formName);
    // Visibility and user touch both follow the flag.
    static void setBtnEnable(kx::UIBase* button, bool enable);

    // The animation box's player; null for any other element, a box
    // without one, or null.
    static kx::AniPlayer* getAnimation(kx::UIBase* element);
    // The box's player shows the id's animation; the player, or null (and
    // nothing changed) for an id whose class or action is negative or an
    // element that is no box with a player.
    static kx::AniPlayer* changeAnimation(kx::UIBase* element, const kx::AnimationID& id);
    // The box's inner player switches to the action (forced, track 0); the
    // player, or null when there is no box with a player and inner player.
    static kx::AniPlayer* changeAniAction(kx::UIBase* element, int actionId);

    // An animation player whose clip images follow the current language's
    // fonts table; null when the id has no animation.
    static kx::AniPlayer* createAniPlayer(const kx::AnimationID& id);

    // A full-screen layer on top of the parent (z 2147483647) whose
    // listener, first to see every touch and not swallowing it, shows the
    // touch sparkle where each touch starts. Null for a null parent; a null
    // dispatcher means the layer's own.
    static engine::Layer* addScreenTouchParticle(engine::Node* parent, engine::EventDispatcher* dispatcher);

    // Texts longer than 9 bytes are cut at the last character boundary at
    // or before byte 9 and get "..."; shorter texts come back as they are.
    static std::string subNickName(const std::string& name);

    // A coin effect on the parent (z 2147483647) waits `delay` hidden at
    // start + offset, shows, waits 0.3 s, flies a Bezier curve to `end` over
    // `duration`, then the arrival effect appears at `end`, the coin leaves
    // and fn (when set) runs. The curve's second control point is drawn
    // with the engine's random helper.
    static void coinFly(engine::Node* parent, float delay, const engine::Vec2& start, const engine::Vec2& end,
                        const engine::Vec2& offset, float duration, const std::function<void()>& fn);

    // The network-loading hooks of other builds; nothing here.
    static void showNetLoading(const std::string& text);
    static bool hasNetLoading();
    static void removeNetLoading();
    static void login(const std::function<void()>& onSuccess, const std::function<void()>& onFailure);
};
