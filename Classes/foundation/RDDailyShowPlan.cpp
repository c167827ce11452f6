/*
 * Loads one plan per table row and answers a board value with the pieces to deal. The lookups read
 * what init() appended, so it has to run first and once. Choosing the plan happens here, while
 * drawing and shuffling are left to RDStrategy's static functions, so both tables deal alike.
 */
#include "foundation/RDDailyShowPlan.h"

#include <limits>
#include <tuple>

#include "foundation/RDStrategy.h"
#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RDDailyShowPlan::init() {
    const int rows = data().getDataCountByType(kType);
    for (int r = 0; r < rows; ++r) {
        Strategy s;
        s.lowScore = 0;
        s.highScore = std::numeric_limits<int>::max();
        std::tie(s.lowValue, s.highValue) = rangeAt(kType, r, 0);
        s.modules = modulesAt(kType, r);
        _plans.push_back(std::move(s));
    }
    return true;
}

const Strategy* RDDailyShowPlan::getStrategy(int value) const {
    if (_plans.empty()) return nullptr;
    for (const Strategy& s : _plans) {
        // With plans 0,10 and 10,20 the value 10 fits both, and the earlier row wins.
        if (s.lowValue <= value && value <= s.highValue) return &s;
    }
    return &_plans.front();
}

std::vector<int> RDDailyShowPlan::getModuleBlockId(int value) const {
    return RDStrategy::dealFrom(getStrategy(value));
}

std::vector<int> RDDailyShowPlan::getModuleBlockId(int value, const std::function<int()>& draw, uint32_t seed) const {
    return RDStrategy::dealFrom(getStrategy(value), draw, seed);
}

std::vector<int> RDDailyShowPlan::getBaseModuleBlockId() const {
    if (_plans.empty() || _plans.front().modules.empty()) return {};
    return _plans.front().modules.front().list0;
}

}  // namespace orvel
