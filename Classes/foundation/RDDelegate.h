#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/BlockModule.h"
#include "orvelCore/effects/AnimationID.h"

namespace kx {
class EditorDataManager;
}

namespace orvel {

// Base of the run-data tables. A table reads the designer data it is given
// (the process-wide designer tables unless a test gives others).
class RDDelegate {
public:
    explicit RDDelegate(const kx::EditorDataManager* data = nullptr);
    virtual bool init() = 0;
    virtual ~RDDelegate() = default;

protected:
    const kx::EditorDataManager& data() const { return *_data; }

    // An animation column: class and action from a column holding exactly
    // two values, otherwise the empty animation id.
    kx::AnimationID animationAt(int type, int row, int column) const;
    // A text column of numbers split at "," (empty pieces kept, each
    // converted; 0 for a piece that is not a number).
    std::vector<int> numbersAt(int type, int row, int column) const;
    // A range text "low,high"; a missing number is 0.
    std::pair<int, int> rangeAt(int type, int row, int column) const;
    // Number of links of a row (0 for a row out of range).
    int linkCount(int type, int row) const;
    // One module per link of the row, in link order, from columns 0, 1 and 2
    // of the linked row.
    std::vector<BlockModule> modulesAt(int type, int row) const;

private:
    const kx::EditorDataManager* _data;
};

}  // namespace orvel
