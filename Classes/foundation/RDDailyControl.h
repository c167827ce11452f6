#pragma once

#include <vector>

#include "foundation/DailyControlRow.h"
#include "foundation/RDDelegate.h"

namespace orvel {

// The daily challenge's control rows (designer table 15), largest threshold
// first.
class RDDailyControl : public RDDelegate {
public:
    static constexpr int kType = 15;
    static const DailyControlRow DefaultData;  // {0, -1, -1}

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDDailyControl() override = default;

    // The first row (in sorted order) whose threshold is at most count;
    // DefaultData when there is none.
    DailyControlRow getData(int count) const;

    const std::vector<DailyControlRow>& getRows() const { return _rows; }

private:
    std::vector<DailyControlRow> _rows;
};

}  // namespace orvel
