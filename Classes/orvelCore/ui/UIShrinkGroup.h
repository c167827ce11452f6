#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

class UICheckBox;

// Control type 16: shows the listed children whose unlock value the counter
// (a designer system variable) has reached, packed in `order` into the first
// places of a fixed list of places (the children's own placed positions,
// sorted by order). A check box of the same parent collapses the shown
// children into its position (unchecked) or spreads them out again
// (checked), animated. The first counter value shows the children at once
// and applies the box's state at once; later values fly new children in
// from the entry point and bounce the others on to their new places.
//
// Parameters by position: 0 enter and 1 exit action, 2 the toggle check
// box's element name (looked up from the group's parent), 3 the children as
// "name|unlockValue|order|name|..." triples, 4 the system variable index of
// the counter (negative: none), 5 the duration of every move in seconds,
// 6 the element of the same form whose editor-rectangle centre is the entry
// point.
//
// The set-up waits for the engine thread's next run (the builder adds the
// group's siblings and children afterwards). A parent that is no element,
// a toggle name that names no check box or a child name that matches no
// child leaves the group inert.
class UIShrinkGroup : public CreateT<UIShrinkGroup, UIBase> {
public:
    struct ShrinkChildData {
        UIBase* element = nullptr;
        WeakLifeToken token;
        int unlockValue = 0;
        int order = 0;
        UIBase* get() const { return token.expired() ? nullptr : element; }
    };
    using Counter = std::function<int()>;

    UIShrinkGroup(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIShrinkGroup() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    void delayInitBy(const std::string& toggleName, const std::string& childList);
    // Collapses (spread false) or spreads the shown children; at once only
    // changes when a collapsing child hides (before its move, not after).
    void doChildShrinkLogic(bool spread, bool atOnce);
    void firstShowChild();
    void showChildInUpdate(bool again);
    // On the engine thread's next run: the first child of that element name
    // leaves the group and hides; on a later run it leaves the scene graph.
    void removeSpecifyChildByName(const std::string& name);
    void update(float dt) override;

    // The shown children in place order.
    std::vector<UIBase*> getShownChildren() const;
    const std::vector<engine::Vec2>& getPlaces() const { return _places; }
    const std::vector<ShrinkChildData>& getShrinkChildren() const { return _children; }
    bool isInitialised() const { return _initialised; }
    UICheckBox* getToggle() const;
    const engine::Vec2& getEntryPoint() const { return _entryPoint; }
    int getLastCounterValue() const { return _lastValue; }
    void setCounter(Counter counter) { _counter = std::move(counter); }

    // Tag of the moves the group runs on its children.
    static constexpr int kMoveActionTag = 0x5348;

private:
    void holdToggleTouch();
    engine::Vec2 gatheringPoint() const;

    UICheckBox* _toggle = nullptr;
    WeakLifeToken _toggleToken;
    std::vector<engine::Vec2> _places;
    std::vector<ShrinkChildData> _children;
    bool _initialised = false;
    int _lastValue = -1;
    float _duration = 0.f;
    engine::Vec2 _entryPoint;
    Counter _counter;
};

}  // namespace kx
