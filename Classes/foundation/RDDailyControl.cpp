#include "foundation/RDDailyControl.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

const DailyControlRow RDDailyControl::DefaultData{0, -1, -1};

namespace {

// The C library's decimal conversion: leading blanks, a sign and digits; 0
// when there is no number. Values beyond int are held at its limits.
int leadingNumber(const std::string& text) {
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

bool RDDailyControl::init() {
    const int rows = data().getDataCountByType(kType);
    for (int r = 0; r < rows; ++r) {
        DailyControlRow row;
        row.threshold = leadingNumber(data().getString(kType, r, 0));
        row.firstValue = data().getValue<int>(kType, r, 1);
        row.secondValue = data().getValue<int>(kType, r, 2);
        _rows.push_back(row);
    }
    std::stable_sort(_rows.begin(), _rows.end(),
                     [](const DailyControlRow& a, const DailyControlRow& b) { return a.threshold > b.threshold; });
    return true;
}

DailyControlRow RDDailyControl::getData(int count) const {
    for (const DailyControlRow& row : _rows) {
        if (row.threshold <= count) return row;
    }
    return DefaultData;
}

}  // namespace orvel
