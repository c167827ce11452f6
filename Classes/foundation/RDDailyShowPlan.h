#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/RDDelegate.h"
#include "foundation/Strategy.h"

namespace orvel {

// The daily challenge's piece pools by board value (designer table 14). A
// plan has only a value range; its score range is 0 to 2147483647.
class RDDailyShowPlan : public RDDelegate {
public:
    static constexpr int kType = 14;

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDDailyShowPlan() override = default;

    // The first plan with lowValue <= value <= highValue (both ends
    // included); the first plan when none matches; null for an empty table.
    const Strategy* getStrategy(int value) const;
    std::vector<int> getModuleBlockId(int value) const;
    // The same with the draws and the shuffle's seed given.
    std::vector<int> getModuleBlockId(int value, const std::function<int()>& draw, uint32_t seed) const;
    // A copy of list 0 of the first module of the first plan.
    std::vector<int> getBaseModuleBlockId() const;

    const std::vector<Strategy>& getPlans() const { return _plans; }

private:
    std::vector<Strategy> _plans;
};

}  // namespace orvel
