#pragma once

#include <functional>

namespace kx {

class VantaActionDataManager;

// The action registry: gives every action type number of "gameaction.bin" its
// meaning by registering one factory per type with the action data. Types
// 0-42 and 53 are engine actions (composites, moves, scales, rotations, skews,
// jumps, Bezier paths, fades, tints, blink, delay, camera orbit, splines,
// eases, remove-self); the others are call actions that run once when
// reached, with the node that runs them: the event callback, running another
// game-action id, opening and closing forms and popups, switching touch,
// hiding and showing, sounds and music. Type 59 has no factory, so it gives
// no action, like any number without one.
//
// Reached through kx::SingletonT<kx::VantaActionCreater>; the loading scene
// calls init() once, after the data files are read. Engine thread only.
class VantaActionCreater {
public:
    using EventCallback = std::function<void(int)>;

    // The type numbers with a factory: 0 to 58, 60 and 61.
    static constexpr int kLastType = 61;
    static constexpr int kTypeWithoutFactory = 59;

    VantaActionCreater() = default;
    VantaActionCreater(const VantaActionCreater&) = delete;
    VantaActionCreater& operator=(const VantaActionCreater&) = delete;

    // Registers the factories, in ascending type order, with the program's
    // action data.
    void init();
    // The same with a given action data (its call actions that run ids run
    // them there). The registry must outlive the actions built.
    void init(VantaActionDataManager& data);

    // Called by the event actions (type 43) with their value; empty at start,
    // and event actions do nothing while it is.
    void setEventCallback(EventCallback callback) { _eventCallback = std::move(callback); }
    const EventCallback& getEventCallback() const { return _eventCallback; }

private:
    EventCallback _eventCallback;
};

}  // namespace kx
