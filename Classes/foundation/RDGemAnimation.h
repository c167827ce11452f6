#pragma once

#include <vector>

#include "foundation/GemAnimationInfo.h"
#include "foundation/RDDelegate.h"

namespace orvel {

// The gem animations by month (designer table 13), one row per month.
class RDGemAnimation : public RDDelegate {
public:
    static constexpr int kType = 13;

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDGemAnimation() override = default;

    const std::vector<GemAnimationInfo>& getGemAnimations() const { return _records; }
    // The record of a month (0 to 11); the empty record for a month the
    // table does not hold.
    const GemAnimationInfo& getGemAnimation(int month) const;

private:
    std::vector<GemAnimationInfo> _records;
};

}  // namespace orvel
