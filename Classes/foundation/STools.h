#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/GameDate.h"

namespace engine {
class Node;
}

namespace kx {
class AniPlayer;
class ParticleGroup;
class Spine;
class UIBase;
struct AnimationID;
}  // namespace kx

// The game's static helpers: binding buttons with a click interval and a
// press sound, closing a popup by name, making effect nodes, calendar
// comparisons, month names, version comparison and random orders. Engine
// thread only.
class STools {
public:
    // The press sound every bound button plays.
    static constexpr const char* kButtonPushSound = "sounds/button_push.mp3";

    // The button's touch-end callback becomes `fn` behind a click interval:
    // a click less than intervalMs after the last accepted one (system clock,
    // milliseconds) is ignored, an ignored click does not move the time, and
    // the time is taken before fn runs. A click whose clock reads earlier than
    // the last accepted one (the clock was set back) is accepted. Then the
    // press sound (ButtonBindSound). A later binding replaces the earlier.
    // Nothing for a null button or an empty fn.
    //
    // The binding goes through the element's touch callbacks, so it serves
    // kx::UIButton and any other element that calls them.
    static void ButtonBindCallback(kx::UIBase* button, std::function<void()> fn, int intervalMs);
    // The same for the form's element of that name (found by the form's data
    // name); the element bound, or null when the form has no such element.
    static kx::UIBase* ButtonBindCallback(kx::UIBase* form, const std::string& controlName, std::function<void()> fn,
                                          int intervalMs);
    // The button's touch-enter callback plays the sound once (no loop, volume
    // factor 1), replacing any touch-enter callback set before.
    static void ButtonBindSound(kx::UIBase* button, const std::string& soundPath);

    // Plays out (runOutAction) the oldest open popup of that form data name;
    // nothing when none is open.
    static void PopFormRunOutAction(const std::string& formName);
    // Removes the node's child of that name with clean-up, when both exist.
    static void RemoveChildByNameIfExist(engine::Node* node, const std::string& name);

    // Effect nodes; null when the data is missing. Not added anywhere.
    static kx::AniPlayer* CreateAniPlayer(const kx::AnimationID& id);
    // The skeleton with its own atlas (or the one "EFFECT/atlas.map" names).
    static kx::Spine* CreateSpine(const std::string& skeletonName);
    // The running particle effect of that name.
    static kx::ParticleGroup* CreateParticle(const std::string& effectName);

    // Inserts the pair only when the key is absent.
    template <class K, class V>
    static void AddIfNoExist(std::map<K, V>& map, const std::type_identity_t<K>& key,
                             const std::type_identity_t<V>& value) {
        map.emplace(key, value);
    }

    // "JAN" to "DEC", indexed by month 0 to 11.
    static const std::vector<std::string> MonthNameMapping;

    static bool isSameDay(const GameDate& a, const GameDate& b);
    static bool isSameMonth(const GameDate& a, const GameDate& b);
    static bool isSameYear(const GameDate& a, const GameDate& b);
    // Weeks run from Monday to Sunday.
    static bool isSameWeek(const GameDate& a, const GameDate& b);

    // The month's short name; empty for a month outside 0 to 11.
    static std::string GetMonthName(int month);

    // Compares "major.minor.patch" texts number by number: 1 when a is
    // newer, -1 when b is newer, 0 when equal or when either text does not
    // have exactly three parts.
    static int EqualsVersion(const std::string& a, const std::string& b);

    // A random order of 0 to n - 1, drawn by taking random elements out of the
    // list left (C rand modulo the count left); empty for n <= 0.
    static std::vector<int> RandomToVector(int n);

    // b is contained in a as a multiset: each element of b matched to an
    // equal element of a of its own (true for an empty b).
    static bool IsContain(const std::vector<int>& a, const std::vector<int>& b);
};
