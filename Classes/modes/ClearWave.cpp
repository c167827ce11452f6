/*
 * Turns a check result into timed visits, one pass each for rows, columns and boxes. The passes
 * are independent, so a cell where a full row crosses a full column is visited twice, and the
 * visitor must cope with that.
 */
#include "modes/ClearWave.h"

#include "foundation/uiData.h"

namespace {

// A line without a recorded origin starts from cell 0.
int originOf(const std::map<int, int>& origins, int line) {
    const auto it = origins.find(line);
    return it == origins.end() ? 0 : it->second;
}

float after(int steps) { return static_cast<float>(steps) * ClearWave::kStep; }

}  // namespace

void ClearWave::forEachCell(const MapCheck::CheckResult& result, const Visit& visit) {
    const int cols = uiData::engineCol, rows = uiData::engineRow;
    for (int r : result.fullRows) {
        const int c = originOf(result.rowOrigin, r);
        visit(c, r, 0.f);
        // Runs until both sides have left the board: with 9 columns and origin 6, the right side
        // ends at k = 2 and the left at k = 6.
        for (int k = 1; c - k >= 0 || c + k < cols; ++k) {
            if (c - k >= 0) visit(c - k, r, after(k));
            if (c + k < cols) visit(c + k, r, after(k));
        }
    }
    for (int c : result.fullCols) {
        const int r = originOf(result.colOrigin, c);
        visit(c, r, 0.f);
        for (int k = 1; r - k >= 0 || r + k < rows; ++k) {
            if (r - k >= 0) visit(c, r - k, after(k));
            if (r + k < rows) visit(c, r + k, after(k));
        }
    }
    for (const std::vector<MapCheck::Cell>& area : result.fullAreas)
        for (size_t i = 0; i < area.size(); ++i) visit(area[i].first, area[i].second, after(static_cast<int>(i)));
}
