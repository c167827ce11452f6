// `--preview board:NAME`: the 10 x 10 board with its tiles, in the play layer's
// geometry, centred on the design. NAME:
//   full   a board of every colour, with gems and chains of both levels
//   clear  the same; after half a second row 4 and column 6 clear outward
//          from their crossing (ghosts, then the break animations)
//   drop   scattered blocks that fall into the gaps below them (the revive)
//   wave   empty tiles revealed row by row
#include <cstdlib>

#include "board/BlockMap.h"
#include "board/BoardMap.h"
#include "board/ObjJewel.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"
#include "foundation/uiData.h"

namespace {

constexpr int kPitch = 64;

// Keeps the board objects alive as long as the preview shows them.
class BoardPreviewNode : public engine::Node {
public:
    static BoardPreviewNode* create() {
        auto* n = new BoardPreviewNode();
        return engine::autoreleaseIfInited(n, n->init());
    }
    BlockMap board;
    BoardMap tiles;
};

void fillBoard(BlockMap& board) {
    board.foreachMap([](int x, int y, ObjJewel* cell) {
        int id = 2 * (1 + (x + 2 * y) % 6) + 1;
        if ((x * 7 + y * 3) % 11 == 0) id = 1 | ((1 + (x + y) % 4) << 5);  // a gem
        if ((x + y * 5) % 13 == 0) id |= 2 << 10;                           // a double chain
        else if ((x * 3 + y) % 17 == 0) id |= 1 << 10;                      // a single chain
        cell->setId(id);
    });
}

desktop::Preview makeBoard(const desktop::PreviewContext& ctx) {
    const std::string what = ctx.name.empty() ? "full" : ctx.name;
    if (what != "full" && what != "clear" && what != "drop" && what != "wave")
        return desktop::Preview::failure("board: NAME is full, clear, drop or wave, not '" + ctx.name + "'");
    uiData::engineRow = uiData::engineCol = 10;
    uiData::engineSpaceW = uiData::engineSpaceH = kPitch;
    uiData::engineStarX = static_cast<int>(ctx.centre.x) - 9 * kPitch / 2;
    uiData::engineStarY = static_cast<int>(ctx.centre.y) + 9 * kPitch / 2;
    uiData::engineEndX = uiData::engineStarX + 9 * kPitch;
    uiData::engineEndY = uiData::engineStarY - 9 * kPitch;

    BoardPreviewNode* root = BoardPreviewNode::create();
    root->tiles.setNodeRoot(root);
    BlockMap::ForeachMap([root](int x, int y) {
        root->tiles.setBoard(x, y, (x + y) % 2 ? "img/block_di_1.png" : "img/block_di.png");
    });
    root->board.setNodeRoot(root);
    root->board.init();
    if (what == "wave") {
        root->tiles.playWaveAnimation(nullptr, nullptr);
        return desktop::Preview::of(root, false);
    }
    if (what == "drop") {
        root->board.foreachMap([](int x, int y, ObjJewel* cell) {
            if ((x * 5 + y * 3) % 4 == 0) cell->setId(2 * (1 + x % 6) + 1);
        });
        root->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::CallFunc::create([root] { root->board.drop(true, nullptr); })}));
        return desktop::Preview::of(root, false);
    }
    fillBoard(root->board);
    if (what == "clear") {
        root->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([root] {
                                                      root->board.foreachMap([](int x, int y, ObjJewel* cell) {
                                                          if (y != 4 && x != 6) return;
                                                          const int d = std::abs(x - 6) + std::abs(y - 4);
                                                          cell->die(0.1f * static_cast<float>(d));
                                                      });
                                                  })}));
    }
    return desktop::Preview::of(root, false);
}

const desktop::PreviewKind kBoard("board", "full|clear|drop|wave: the board and its tiles", makeBoard);

}  // namespace
