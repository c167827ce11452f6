/*
 * Turns an animation box into a radio group over check boxes named in its data. Building reads the
 * names at once and looks the boxes up on a later engine thread run; from then on the boxes'
 * change delegates do the work through one shared member list, without calling back into the
 * group.
 */
#include "orvelCore/ui/UICheckBoxGroup.h"

#include <memory>

#include "engine/sched/Scheduler.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UIControlParameters.h"

namespace kx {

namespace {

constexpr int kMemberList = 3;

}  // namespace

UICheckBoxGroup::UICheckBoxGroup() = default;

UICheckBoxGroup::UICheckBoxGroup(const std::string& formName, const std::string& elementName,
                                 const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UICheckBoxGroup::~UICheckBoxGroup() = default;

void UICheckBoxGroup::initWith(const std::string& formName, const std::string& elementName,
                               const UISourceControlData& data) {
    UIAniBox::initWith(formName, elementName, data, false);
    readMemberNames(UIControlParameters(data).textAt(kMemberList));
    // The builder adds the members after the group.
    getScheduler()->performFunctionInEngineThread([this, token = getLifeToken()] {
        if (!token.expired()) makeMembersExclusive();
    });
}

std::vector<std::string> UICheckBoxGroup::readMemberNames(const std::string& list) {
    std::vector<std::string> names = Tools::split(list, "|");
    // A repeated name keeps its last position: "a|b|a" gives a = 2, b = 1. An empty piece is
    // stored under the empty name.
    for (size_t i = 0; i < names.size(); ++i) _memberNames[names[i]] = static_cast<int>(i);
    return names;
}

std::vector<UIBase*> UICheckBoxGroup::findMemberElements() const {
    std::vector<UIBase*> members;
    for (UIBase* child : getChildElements())
        if (_memberNames.count(child->getElementName())) members.push_back(child);
    return members;
}

UICheckBoxGroup::Members UICheckBoxGroup::findMemberBoxes() const {
    Members boxes;
    for (UIBase* element : findMemberElements())
        if (auto* box = dynamic_cast<UICheckBox*>(element)) boxes.push_back(Member{box, box->getLifeToken()});
    return boxes;
}

void UICheckBoxGroup::makeMembersExclusive() {
    // Shared by the delegates, so the list outlives this call; the tokens in it cover boxes that
    // go away earlier.
    auto members = std::make_shared<const Members>(findMemberBoxes());
    for (const Member& member : *members) {
        member.box->setToggleMode(UICheckBox::Toggle_CheckOnly);
        member.box->getChangeDelegate() += [members](UIBase* reporter) {
            // The silent setter keeps this loop from re-entering the delegates. If b of a, b, c
            // reports, a and c are unchecked and b is checked.
            for (const Member& other : *members)
                if (UICheckBox* box = other.get()) box->setCheckedWithoutChangeCallFunc(box == reporter);
        };
    }
}

}  // namespace kx
