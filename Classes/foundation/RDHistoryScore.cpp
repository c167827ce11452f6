/*
 * Copies each table row into a record and serves the records by index. The row position is the
 * index callers ask for, so reordering the table changes which category they get, and before
 * init() each lookup gives the empty record.
 */
#include "foundation/RDHistoryScore.h"

#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RDHistoryScore::init() {
    const auto& d = data();
    const int rows = d.getDataCountByType(kType);
    for (int r = 0; r < rows; ++r) {
        HistoryScoreInfo h;
        h.badgeAnimation = animationAt(kType, r, 2);
        h.animation = animationAt(kType, r, 0);
        h.title = d.getString(kType, r, 1);
        h.text3 = d.getString(kType, r, 3);
        h.text4 = d.getString(kType, r, 4);
        h.text5 = d.getString(kType, r, 5);
        h.text6 = d.getString(kType, r, 6);
        h.text7 = d.getString(kType, r, 7);
        h.soundPath = d.getString(kType, r, 8);
        _records.push_back(std::move(h));
    }
    return true;
}

const HistoryScoreInfo& RDHistoryScore::getHistoryScoreVec(int index) const {
    // Static because a reference is returned: a plain local would be gone before the caller reads
    // it.
    static const HistoryScoreInfo empty;
    if (index < 0 || static_cast<size_t>(index) >= _records.size()) return empty;
    return _records[static_cast<size_t>(index)];
}

}  // namespace orvel
