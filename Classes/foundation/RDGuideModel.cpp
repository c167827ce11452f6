/*
 * Builds the boards of both tutorials from two tables with the same column layout. Each row
 * becomes a board, and the row's links lead to the rows that hold its steps. init() assigns both
 * lists anew, so references into them do not survive another call.
 */
#include "foundation/RDGuideModel.h"

#include "foundation/Tools.h"
#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RDGuideModel::init() {
    guideDatas = read(kEndlessType);
    challengeGuideDatas = read(kChallengeType);
    return true;
}

std::vector<GuideData> RDGuideModel::read(int type) const {
    const auto& d = data();
    std::vector<GuideData> boards;
    const int rows = d.getDataCountByType(type);
    for (int r = 0; r < rows; ++r) {
        GuideData board;
        board.value = d.getValue<int>(type, r, 2);
        Tools::praseString(d.getString(type, r, 1), board.presetCells);
        Tools::praseString(d.getString(type, r, 0), board.pieceTypes);
        const int links = linkCount(type, r);
        for (int l = 0; l < links; ++l) {
            // From here on t and row address the linked step, while type and r still mean the
            // board; swapping them would read the wrong table.
            const int t = d.getLinkDataType(type, r, l);
            const int row = d.getLinkDataIndex(type, r, l);
            GuideStep step;
            step.slot = d.getValue<int>(t, row, 1);
            Tools::praseString(d.getString(t, row, 6), step.cells);
            step.text = d.getString(t, row, 2);
            step.doneText = d.getString(t, row, 4);
            step.extraText = d.getString(t, row, 3);
            step.loaded = true;
            Tools::praseString(d.getString(t, row, 0), step.values);
            Tools::praseString(d.getString(t, row, 5), step.texts);
            // Steps are added in link order, which therefore sets their order on the board.
            board.steps.push_back(std::move(step));
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

}  // namespace orvel
