#pragma once

#include <vector>

#include "foundation/RDDelegate.h"
#include "foundation/ScoreAwardInfo.h"

namespace orvel {

// The score awards (designer table 3), in row order.
class RDScoreAward : public RDDelegate {
public:
    static constexpr int kType = 3;

    enum ScoreAwardIndex : int {
        First = 0,
        Second = 1,
        Third = 2,
    };

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDScoreAward() override = default;

    // The record at index 0, 1 or 2; null for any other index and for an
    // index the table does not hold.
    const ScoreAwardInfo* getScoreAwardInfo(ScoreAwardIndex index) const;

    const std::vector<ScoreAwardInfo>& getScoreAwards() const { return _records; }

private:
    std::vector<ScoreAwardInfo> _records;
};

}  // namespace orvel
