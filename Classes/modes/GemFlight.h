#pragma once

#include <functional>

class GameLayer;
class ObjJewel;

// The flight of one collected gem from its board cell to its target slot on
// the daily-challenge display, shared by the daily challenge and its
// tutorial: the skeleton "goal" in the gem's skin shows up on the play
// layer, then stands while it moves on a curve to the slot; 0.2 s before it
// arrives it plays its landing and the display's count of the kind goes
// down; when the landing is over the skeleton goes. Everything runs on the
// skeleton, so nothing of it is left once the play layer is gone.
class GemFlight {
public:
    static constexpr const char* kSkeleton = "goal";
    static constexpr const char* kShow = "goal_1_show";
    static constexpr const char* kStand = "goal_1_stand";
    static constexpr const char* kLand = "goal_1_tdead";
    static constexpr int kZOrder = 900;

    // The cell's gem flies off, n of its kind; `gone` runs when its
    // skeleton has gone (already removed). Without the skeleton the gem
    // lands at once and `gone` runs before this returns.
    static void fly(GameLayer* layer, ObjJewel* cell, int n, std::function<void()> gone);
};
