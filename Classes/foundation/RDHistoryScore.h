#pragma once

#include <vector>

#include "foundation/HistoryScoreInfo.h"
#include "foundation/RDDelegate.h"

namespace orvel {

// The score-history categories (designer table 10), in row order.
class RDHistoryScore : public RDDelegate {
public:
    static constexpr int kType = 10;

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDHistoryScore() override = default;

    const std::vector<HistoryScoreInfo>& getHistoryScoreVec() const { return _records; }
    // The record at index; an empty record for an index outside the table.
    const HistoryScoreInfo& getHistoryScoreVec(int index) const;

private:
    std::vector<HistoryScoreInfo> _records;
};

}  // namespace orvel
