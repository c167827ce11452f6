#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}
class ObjMode;

// The tray: uiData::engineModeCount slots under the board, each empty or
// holding one piece. Pieces rest at z order 400 on the root (the play layer)
// and are lifted to 1000; the lift's move toward the finger runs with action
// tag 0, its scale-up with tag 1. Slot indices outside the tray are ignored.
class ModeManager {
public:
    static constexpr int kTrayZOrder = 400;
    static constexpr int kLiftedZOrder = 1000;
    static constexpr int kMoveTag = 0;
    static constexpr int kScaleTag = 1;

    ModeManager() = default;
    ~ModeManager();
    ModeManager(const ModeManager&) = delete;
    ModeManager& operator=(const ModeManager&) = delete;

    void setNodeRoot(engine::Node* root) { _root = root; }
    // One empty slot per position (play-layer coordinates).
    void init(const std::vector<engine::Vec2>& positions);
    // Deals a piece of the type into the slot (replacing the one there) and
    // returns it; null for a slot outside the tray and for a type without
    // cells (the type is still recorded as the slot's last type). Animated:
    // pops in after 0.25 s x slot.
    ObjMode* setMode(int index, int type, bool animated, int color);
    void remove(int index);
    void removeAll();
    ObjMode* at(int index) const;
    std::vector<ObjMode*> getAllMode() const;
    int getValidCount() const;
    int slotCount() const { return static_cast<int>(_slots.size()); }
    engine::Vec2 getSlotPosition(int index) const;
    // The type last asked for in each slot; empty until the first deal.
    std::vector<int> getLastModeTypes() const { return _lastTypes; }
    void foreach (const std::function<void(int index, ObjMode* piece)>& visit) const;

    // Lifts the slot's piece toward (x, y) over 0.1 s.
    void onTouchBegin(int index, float x, float y);
    // Sends the slot's piece back (a 0 s move when immediate, the scale over
    // 0.1 s), then resetMovingState and the callback. Nothing for an empty slot.
    void resetPostion(int index, bool immediate, std::function<void()> callback);
    // Sends back the pieces met before the first empty slot or the first
    // piece standing exactly at its slot.
    void tryResetAllPostion();
    void playEnterAction(int index);
    void showHighLight(int index, const std::set<std::pair<int, int>>& cells);
    void hideHighLight(int index);

private:
    bool isValid(int index) const { return index >= 0 && index < slotCount(); }
    void release(int index);

    engine::Node* _root = nullptr;
    std::vector<ObjMode*> _slots;  // each retained
    std::vector<engine::Vec2> _positions;
    std::vector<int> _lastTypes;
};
