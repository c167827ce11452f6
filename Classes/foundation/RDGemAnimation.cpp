/*
 * Reads the table's rows into records whose position is the month, so the row order matters. The
 * records that init() fills are later handed out by reference.
 */
#include "foundation/RDGemAnimation.h"

#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RDGemAnimation::init() {
    const int rows = data().getDataCountByType(kType);
    for (int r = 0; r < rows; ++r) {
        GemAnimationInfo g;
        for (int c = 0; c < GemAnimationInfo::kAnimationCount; ++c)
            g.animations[static_cast<size_t>(c)] = animationAt(kType, r, c);
        g.text = data().getString(kType, r, 19);
        // Both lists copy from the array, so the loop above must have filled its columns first.
        for (int c = 6; c <= 9; ++c) g.listA.push_back(g.animations[static_cast<size_t>(c)]);
        for (int c = 10; c <= 13; ++c) g.listB.push_back(g.animations[static_cast<size_t>(c)]);
        _records.push_back(std::move(g));
    }
    return true;
}

const GemAnimationInfo& RDGemAnimation::getGemAnimation(int month) const {
    // A static empty record allows a reference to be returned even for a missing month.
    static const GemAnimationInfo empty;
    if (month < 0 || static_cast<size_t>(month) >= _records.size()) return empty;
    return _records[static_cast<size_t>(month)];
}

}  // namespace orvel
