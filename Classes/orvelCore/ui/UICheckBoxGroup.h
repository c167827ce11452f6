#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

class UICheckBox;

// Control type 6: an animation box that makes the check boxes named in its
// data, among its own child elements, mutually exclusive: after any change
// they report, exactly the box that reported it is checked (so a member
// unchecked by code is checked again), and a tap only checks. The members
// are taken on the engine thread's next run after the group was built,
// once the form builder has added them.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 the member check boxes' element names, separated by "|".
class UICheckBoxGroup : public CreateSimpleT<UICheckBoxGroup, UIAniBox> {
public:
    UICheckBoxGroup();
    UICheckBoxGroup(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UICheckBoxGroup() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // Member element name -> its position in the data's list.
    const std::map<std::string, int>& getMemberNames() const { return _memberNames; }

protected:
    // A member as its group's delegates hold it: gone members read as null.
    struct Member {
        UICheckBox* box = nullptr;
        WeakLifeToken token;
        UICheckBox* get() const { return token.expired() ? nullptr : box; }
    };
    using Members = std::vector<Member>;

    // The child elements whose element names are member names, in child
    // order.
    std::vector<UIBase*> findMemberElements() const;
    // Those of them that are check boxes.
    Members findMemberBoxes() const;
    // Fills the member names from a "|" list (empty pieces kept), positions
    // 0, 1, 2, ...; returns the pieces.
    std::vector<std::string> readMemberNames(const std::string& list);

    std::map<std::string, int> _memberNames;

private:
    void makeMembersExclusive();
};

}  // namespace kx
