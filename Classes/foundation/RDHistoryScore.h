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
    // The table holds six rows: 0 no period best passed, then 1 today,
    // 2 this week, 3 this month, 4 this year, 5 all time; the endless mode
    // asks for its highest passed period + 1.
    const HistoryScoreInfo& getHistoryScoreVec(int index) const;

private:
    std::vector<HistoryScoreInfo> _records;
};

}  // namespace orvel
