#pragma once

#include <vector>

#include "foundation/RDDelegate.h"
#include "modes/GuideData.h"

namespace orvel {

// The tutorial boards: the endless tutorial's (designer table 7) and the
// challenge tutorial's (table 12), each board with its linked steps.
class RDGuideModel : public RDDelegate {
public:
    static constexpr int kEndlessType = 7;
    static constexpr int kChallengeType = 12;

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDGuideModel() override = default;

    std::vector<GuideData> guideDatas;           // table 7
    std::vector<GuideData> challengeGuideDatas;  // table 12

private:
    std::vector<GuideData> read(int type) const;
};

}  // namespace orvel
