/*
 * Turns cells of the designer tables into animation ids, number lists, ranges and piece modules
 * for the derived tables. The helpers read through the data pointer chosen at construction, which
 * is not owned and must outlive the object. They build on each other: ranges and modules are both
 * made from number lists.
 */
#include "foundation/RDDelegate.h"

#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/Tools.h"

namespace orvel {

RDDelegate::RDDelegate(const kx::EditorDataManager* data)
    : _data(data ? data : kx::EditorDataManager::getInstance()) {}

kx::AnimationID RDDelegate::animationAt(int type, int row, int column) const {
    const std::vector<int>& v = data().getVector<int>(type, row, column);
    kx::AnimationID id;
    // A cell of another length leaves the id at its default, so half an animation is never
    // returned.
    if (v.size() == 2) {
        id.aniClass = v[0];
        id.actionId = v[1];
    }
    return id;
}

std::vector<int> RDDelegate::numbersAt(int type, int row, int column) const {
    std::vector<int> numbers;
    for (const std::string& piece : kx::Tools::split(data().getString(type, row, column), ","))
        numbers.push_back(kx::Tools::toInt(piece));
    return numbers;
}

std::pair<int, int> RDDelegate::rangeAt(int type, int row, int column) const {
    const std::vector<int> n = numbersAt(type, row, column);
    // "5" gives {5, 0} and "5,9,12" gives {5, 9}; numbers past the second are ignored.
    return {n.size() > 0 ? n[0] : 0, n.size() > 1 ? n[1] : 0};
}

int RDDelegate::linkCount(int type, int row) const {
    const int n = data().getLinkDataCount(type, row);
    return n < 0 ? 0 : n;
}

std::vector<BlockModule> RDDelegate::modulesAt(int type, int row) const {
    std::vector<BlockModule> modules;
    const int links = linkCount(type, row);
    for (int l = 0; l < links; ++l) {
        // A link names a table type as well as a row, so the modules can lie in another table than
        // the row itself.
        const int linkedType = data().getLinkDataType(type, row, l);
        const int linkedRow = data().getLinkDataIndex(type, row, l);
        BlockModule m;
        m.list0 = numbersAt(linkedType, linkedRow, 0);
        m.list1 = numbersAt(linkedType, linkedRow, 1);
        m.list2 = numbersAt(linkedType, linkedRow, 2);
        modules.push_back(std::move(m));
    }
    return modules;
}

}  // namespace orvel
