#pragma once
// What the board benchmarks share: a director with a 720 x 1280 design over
// the build's sample pack (its sprite sheet and shapes loaded), the board
// geometry of a 64-unit pitch, a running scene, and boards filled by seeded
// random play. Header-only: each benchmark is one program.

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/BlockMap.h"
#include "board/MapCheck.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"

namespace packbench {

// A fresh director on the pack, running an empty scene (one frame stepped).
inline engine::Scene* setUpDirector() {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);
    engine::FileUtils::getInstance()->setAssetProvider(
        std::make_shared<engine::DirectoryAssetProvider>(BENCH_ASSET_PACK_DIR));
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/imgs.plist");
    kx::SingletonT<uiData>::getInstance()->loadJewelsData();
    uiData::engineRow = uiData::engineCol = 10;
    uiData::engineModeCount = 3;
    uiData::engineSpaceW = uiData::engineSpaceH = 64;
    uiData::engineStarX = 72;
    uiData::engineStarY = 940;
    uiData::engineEndX = 72 + 9 * 64;
    uiData::engineEndY = 940 - 9 * 64;
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.f / 60.f);
    return scene;
}

// Every shape type of the pack.
inline std::vector<int> packTypes() {
    std::vector<int> types;
    for (const auto& [t, cells] : kx::SingletonT<uiData>::getInstance()->shapes) types.push_back(t);
    return types;
}

// Seeded random play on an empty board until about `fillPercent` of it is
// occupied: random types dropped at random places, full lines cleared.
inline void playTo(BlockMap& board, MapCheck& check, const std::vector<int>& types, int fillPercent, unsigned seed) {
    std::srand(seed);
    board.setAllId(0, true);
    for (int tries = 0; tries < 400 && 100 - board.getEmptyCount() < fillPercent; ++tries) {
        const int type = types[static_cast<size_t>(std::rand()) % types.size()];
        const auto spots = check.getModeTypeCanDownXY(type, true, 0);
        if (spots.empty()) continue;
        const engine::Vec2 at = spots[static_cast<size_t>(std::rand()) % spots.size()];
        for (const RowColData& c : ObjMode::GetRowColDatas(type))
            board.at(static_cast<int>(at.x) + c.col, static_cast<int>(at.y) + c.row)
                ->justSetId(2 * (1 + std::rand() % 6) + 1);
        for (const auto& [x, y] : check.checkFull().cellsToClear) board.at(x, y)->justDie();
    }
}

}  // namespace packbench
