/*
 * Loads the award rows, each merged with data from the rows it links to, and hands out the first
 * three by pointer. Such a pointer aims into the record vector, so it holds only while that vector
 * is unchanged.
 */
#include "foundation/RDScoreAward.h"

#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RDScoreAward::init() {
    const auto& d = data();
    const int rows = d.getDataCountByType(kType);
    for (int r = 0; r < rows; ++r) {
        ScoreAwardInfo a;
        a.value = d.getValue<int>(kType, r, 0);
        a.animation1 = animationAt(kType, r, 1);
        a.animation2 = animationAt(kType, r, 2);
        a.animation3 = animationAt(kType, r, 3);
        a.animation4 = animationAt(kType, r, 4);
        a.text1 = d.getString(kType, r, 5);
        a.text2 = d.getString(kType, r, 6);
        // Every link overwrites the link fields: the last one wins.
        const int links = linkCount(kType, r);
        for (int l = 0; l < links; ++l) {
            // Two of the fields come from the linked row and linkValue from the link itself;
            // without links all three keep their defaults.
            const int linkedType = d.getLinkDataType(kType, r, l);
            const int linkedRow = d.getLinkDataIndex(kType, r, l);
            a.linkedValue = d.getValue<int>(linkedType, linkedRow, 1);
            a.linkValue = d.getLinkDataValue1(kType, r, l);
            a.linkedAnimation = animationAt(linkedType, linkedRow, 2);
        }
        _records.push_back(std::move(a));
    }
    return true;
}

const ScoreAwardInfo* RDScoreAward::getScoreAwardInfo(ScoreAwardIndex index) const {
    // As unsigned, -1 becomes 4294967295, so the test against 2 rejects negative indexes too.
    const unsigned i = static_cast<unsigned>(index);
    if (i > 2 || i >= _records.size()) return nullptr;
    return &_records[i];
}

}  // namespace orvel
