/*
 * Shows child elements as a counter reaches their unlock values, and gathers them at a check box
 * or spreads them out again. initWith() queues the set-up, in which delayInitBy() finds the check
 * box and the children and records the children's places in sorted order. From then on update()
 * polls the counter and the check box's change callback starts the moves. Both work on
 * getShownChildren(), which compares the unlock values with _lastValue, and the unlocked children
 * fill _places from the front.
 */
#include "orvelCore/ui/UIShrinkGroup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UIContainerBuilding.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Parameter : int {
    EnterAction = 0,
    OutAction = 1,
    ToggleName = 2,
    ChildList = 3,
    CounterVariable = 4,
    Duration = 5,
    EntryElement = 6,
};

constexpr const char* kToggleTouchKey = "shrinkToggleTouch";

// A whole number at the text's start; text that is no number reads 0.
int wholeNumber(const std::string& text) {
    // strtol() sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The end pointer has not moved when there are no digits: "12abc" gives 12, "abc" gives 0.
    if (end == text.c_str()) return 0;
    // Where long is wider than int, the second test catches values that strtol() itself accepts.
    // On overflow the sign of the result picks the limit.
    if (errno == ERANGE || v > INT_MAX) return v < 0 ? INT_MIN : INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// User touch off, the moves, user touch on.
engine::FiniteTimeAction* withoutTouch(UIBase* child, std::vector<engine::FiniteTimeAction*> steps) {
    // The callbacks hold the child as a bare pointer, so the sequence is meant to run on that same
    // child.
    steps.insert(steps.begin(), engine::CallFunc::create([child] { child->setEnableUserTouch(false); }));
    steps.push_back(engine::CallFunc::create([child] { child->setEnableUserTouch(true); }));
    return engine::Sequence::create(steps);
}

// Stops the earlier move first, so that two moves never pull at the child's position together.
// Actions with other tags go on.
void runMove(UIBase* child, engine::FiniteTimeAction* action) {
    child->stopActionByTag(UIShrinkGroup::kMoveActionTag);
    action->setTag(UIShrinkGroup::kMoveActionTag);
    child->runAction(action);
}

}  // namespace

UIShrinkGroup::UIShrinkGroup(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIShrinkGroup::~UIShrinkGroup() = default;

void UIShrinkGroup::initWith(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    buildContainerElement(*this, formName, elementName);
    const UIControlParameters p(data);
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));
    const int variable = p.intAt(CounterVariable);
    // A negative number leaves _counter empty; update() then does nothing, and the children stay
    // hidden. 0 is a valid variable.
    if (variable >= 0)
        _counter = [variable] { return SingletonT<EditorDataManager>::getInstance()->getSystemVariateValue(variable); };
    _duration = p.floatAt(Duration);
    // A form without that element gives the zero rectangle: the entry point
    // is then the converted (0, 0).
    const engine::Rect entry = SingletonT<UIManager>::getInstance()->getBlockRect(formName, p.textAt(EntryElement));
    // The centre of the entry element: origin (100, 200) and size 40 by 20 give (120, 210) before
    // the conversion.
    const engine::Vec2 entryInDesign = Tools::ConvertPointFromGL(
        engine::Vec2(entry.origin.x + entry.size.width / 2, entry.origin.y + entry.size.height / 2));
    // Queued because the constructor calls this method, when the group has no parent yet, and the
    // check box is looked up through the parent. The token covers a group destroyed before its
    // turn comes.
    getScheduler()->performFunctionInEngineThread(
        [this, token = getLifeToken(), toggle = p.textAt(ToggleName), list = p.textAt(ChildList), entryInDesign] {
            if (token.expired()) return;
            delayInitBy(toggle, list);
            // Needs the group's place in the scene as well, so it is converted here and not in
            // initWith().
            _entryPoint = convertToNodeSpace(entryInDesign);
        });
    // Updates may begin before the queued set-up has run; update() returns early until then.
    scheduleUpdate();
    hideWhenTheLayoutSays(*this);
}

// The bare pointer is handed out only while the check box's token is alive, so the other methods
// ask here and do not read _toggle.
UICheckBox* UIShrinkGroup::getToggle() const { return _toggleToken.expired() ? nullptr : _toggle; }

void UIShrinkGroup::delayInitBy(const std::string& toggleName, const std::string& childList) {
    auto* parent = dynamic_cast<UIBase*>(getParent());
    if (!parent) return;
    auto* toggle = dynamic_cast<UICheckBox*>(parent->findChildByName(parent->getFormName(), toggleName));
    if (!toggle) return;
    _toggle = toggle;
    _toggleToken = toggle->getLifeToken();
    // The callback is stored in the check box, which can outlive the group, hence the token test.
    toggle->getChangeDelegate() += [this, token = getLifeToken()](UIBase* box) {
        if (token.expired()) return;
        if (auto* check = dynamic_cast<UICheckBox*>(box)) doChildShrinkLogic(check->isChecked(), false);
    };

    const std::vector<std::string> pieces = Tools::split(childList, "|");
    // The list holds triples of name, unlock value and order: "a|5|2|b|0|1" makes a unlock at 5
    // and b at 0, with b sorted first. Numbers missing at the end count as 0.
    for (size_t i = 0; i < pieces.size(); i += 3) {
        UIBase* child = findChildByName(getFormName(), pieces[i]);
        // The first name without a child ends the set-up: the group stays
        // inert.
        if (!child) return;
        child->setVisible(false);
        ShrinkChildData record;
        record.element = child;
        record.token = child->getLifeToken();
        record.unlockValue = i + 1 < pieces.size() ? wholeNumber(pieces[i + 1]) : 0;
        record.order = i + 2 < pieces.size() ? wholeNumber(pieces[i + 2]) : 0;
        _children.push_back(record);
    }
    // Stable, so children with equal order stay as they are listed.
    std::stable_sort(_children.begin(), _children.end(),
                     [](const ShrinkChildData& a, const ShrinkChildData& b) { return a.order < b.order; });
    // Has to follow the sort: place i belongs to the i-th child in order, not in the list's text.
    for (const ShrinkChildData& record : _children) _places.push_back(record.element->getBasePosition());
    // Set last, so that each early return above leaves update() switched off.
    _initialised = true;
}

void UIShrinkGroup::update(float) {
    if (!_initialised || !_counter) return;
    const int value = _counter();
    // A negative _lastValue means that nothing has been shown yet. The first differing value puts
    // the children straight on their places, then brings them in line with the check box.
    if (_lastValue < 0 && _lastValue != value) {
        _lastValue = value;
        firstShowChild();
        if (UICheckBox* toggle = getToggle()) doChildShrinkLogic(toggle->isChecked(), true);
    } else if (value != _lastValue) {
        // Stored before the call, because getShownChildren() compares with _lastValue.
        _lastValue = value;
        showChildInUpdate(false);
    }
}

// Reaching the unlock value is enough: with values 0, 3 and 5 and a counter of 3, the first two
// are listed. An entry can be null; it still takes up an index, so callers skip it and the later
// children keep their places.
std::vector<UIBase*> UIShrinkGroup::getShownChildren() const {
    std::vector<UIBase*> shown;
    for (const ShrinkChildData& record : _children)
        if (record.unlockValue <= _lastValue) shown.push_back(record.get());
    return shown;
}

void UIShrinkGroup::firstShowChild() {
    const std::vector<UIBase*> shown = getShownChildren();
    // The index runs over the shown children, not over all: if the first child is still locked,
    // the second takes the first place.
    for (size_t i = 0; i < shown.size() && i < _places.size(); ++i) {
        if (!shown[i]) continue;
        shown[i]->setPosition(_places[i]);
        shown[i]->setVisible(true);
    }
}

void UIShrinkGroup::holdToggleTouch() {
    UICheckBox* toggle = getToggle();
    if (!toggle) return;
    // Keeps the user from switching again while the children are moving; the timer gives the touch
    // back after the same duration.
    toggle->setEnableUserTouch(false);
    scheduleOnce(
        [this](float) {
            // Looked up anew, as the check box may be gone by the time the timer fires.
            if (UICheckBox* box = getToggle()) box->setEnableUserTouch(true);
        },
        _duration, kToggleTouchKey);
}

engine::Vec2 UIShrinkGroup::gatheringPoint() const {
    UICheckBox* toggle = getToggle();
    if (!toggle || !toggle->getParent()) return engine::Vec2::ZERO;
    // The check box's position is relative to its parent, so it goes through world space to reach
    // the group's own, in which the children are placed.
    return convertToNodeSpace(toggle->getParent()->convertToWorldSpace(toggle->getPosition()));
}

void UIShrinkGroup::doChildShrinkLogic(bool spread, bool atOnce) {
    if (!getToggle()) return;
    const engine::Vec2 gather = gatheringPoint();
    holdToggleTouch();
    const std::vector<UIBase*> shown = getShownChildren();
    for (size_t i = 0; i < shown.size() && i < _places.size(); ++i) {
        UIBase* child = shown[i];
        if (!child) continue;
        auto move = [&](const engine::Vec2& to) {
            return engine::EaseSineOut::create(engine::MoveTo::create(_duration, to));
        };
        if (!spread) {
            // Starts from the full place, wherever an interrupted move left the child.
            child->setPosition(_places[i]);
            child->setVisible(true);
            // The order of the steps decides what is seen: hiding first makes the child travel
            // unseen, hiding last lets it travel to the gathering point and then vanish.
            runMove(child, atOnce ? withoutTouch(child, {engine::Hide::create(), move(gather)})
                                  : withoutTouch(child, {move(gather), engine::Hide::create()}));
        } else {
            child->setPosition(gather);
            child->setVisible(true);
            runMove(child, withoutTouch(child, {engine::Show::create(), move(_places[i])}));
        }
    }
}

void UIShrinkGroup::showChildInUpdate(bool again) {
    holdToggleTouch();
    const std::vector<UIBase*> shown = getShownChildren();
    for (size_t i = 0; i < shown.size() && i < _places.size(); ++i) {
        UIBase* child = shown[i];
        if (!child) continue;
        const engine::Vec2 place = _places[i];
        auto bounce = [&] { return engine::EaseBounceOut::create(engine::MoveTo::create(_duration, place)); };
        engine::FiniteTimeAction* move = nullptr;
        // A hidden child flies in from the entry point. A visible one starts where it is and
        // bounces to its place, which may have changed because a child before it was unlocked.
        if (!child->isVisible()) {
            child->setPosition(_entryPoint);
            move = engine::EaseSineOut::create(engine::MoveTo::create(_duration, place));
        } else {
            move = bounce();
        }
        // bounce() creates a new action on each call, so the sequence does not hold one action
        // twice.
        if (again) move = engine::Sequence::create({move, bounce()});
        runMove(child, move);
        // Only now, because the branch above tells new children from old by their visibility.
        child->setVisible(true);
    }
}

void UIShrinkGroup::removeSpecifyChildByName(const std::string& name) {
    getScheduler()->performFunctionInEngineThread([this, token = getLifeToken(), name] {
        if (token.expired()) return;
        auto it = std::find_if(_children.begin(), _children.end(), [&](const ShrinkChildData& record) {
            // The get() test comes first, so that the name is not read from an element that is
            // gone.
            return record.get() && record.element->getElementName() == name;
        });
        if (it == _children.end()) return;
        UIBase* child = it->element;
        // _places keeps its length, so at the next move the children after this one each advance
        // by one place.
        _children.erase(it);
        child->setVisible(false);
        // Kept alive until the later run takes it out of the scene graph.
        child->retain();
        getScheduler()->performFunctionInEngineThread([token, child] {
            // Only the removal depends on the group still being there; the release runs in either
            // case and balances the retain above.
            if (!token.expired()) child->removeFromParent();
            child->release();
        });
    });
}

}  // namespace kx
