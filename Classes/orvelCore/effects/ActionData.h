#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace kx {

// One node of an action tree of "gameaction.bin": its action type number
// (-1 for no action), the pool indices of its parameters by position, and its
// children in order.
//
// Every position below the parameter count has an index; positions that the
// file stores no value for (beyond the type's kind list, or of a kind that
// holds nothing) have index 0. Only the positions that carry a value are kept,
// so a node costs memory in proportion to what the file holds for it.
struct ActionData {
    int type = -1;
    // Number of parameter positions the node declares.
    int paramCount = 0;
    // (position, pool index) of the positions that carry a value, by position.
    std::vector<std::pair<int, int>> storedIndices;
    std::vector<ActionData> children;

    // The pool index at a parameter position; 0 for a position without a
    // stored value, beyond the parameter count or negative.
    int getIndex(int position) const {
        auto it = std::lower_bound(storedIndices.begin(), storedIndices.end(), position,
                                   [](const std::pair<int, int>& e, int p) { return e.first < p; });
        return it != storedIndices.end() && it->first == position ? it->second : 0;
    }
    // The list as the factories see it: one index per declared position.
    std::vector<int> indices() const {
        std::vector<int> out(static_cast<size_t>(paramCount > 0 ? paramCount : 0), 0);
        for (const auto& [position, index] : storedIndices)
            if (position >= 0 && position < paramCount) out[static_cast<size_t>(position)] = index;
        return out;
    }
};

}  // namespace kx
