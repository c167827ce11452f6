#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "orvelCore/effects/ActionData.h"
#include "orvelCore/effects/VantaActionDataManager.h"

namespace engine {
class FiniteTimeAction;
}

namespace kx {

class VantaActionCreater;

// What an action factory works from: the node of the action tree, the
// actions of its children (built already, in order, those that gave none left
// out), the action data whose pools hold the node's parameters, and the
// registry that registered the factory.
//
// Parameters are read by position; a position the node does not carry reads
// pool index 0, and an index not in its pool reads 0, 0.0, the zero point,
// the zero vector or an empty text.
struct ActionFactoryArgs {
    VantaActionDataManager& data;
    const VantaActionCreater& creater;
    const ActionData& node;
    const std::vector<engine::FiniteTimeAction*>& children;

    int integer(int position) const { return data.getIntDataByFindIndex(node.getIndex(position)); }
    float fraction(int position) const { return data.getFloatDataByFindIndex(node.getIndex(position)); }
    const engine::Vec2& point(int position) const { return data.getVec2DataByFindIndex(node.getIndex(position)); }
    const engine::Vec3& vector3(int position) const { return data.getVec3DataByFindIndex(node.getIndex(position)); }
    const std::string& text(int position) const { return data.getStringDataByFindIndex(node.getIndex(position)); }

    // The first built child; null when there is none.
    engine::FiniteTimeAction* firstChild() const { return children.empty() ? nullptr : children.front(); }
};

}  // namespace kx
