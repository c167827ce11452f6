// Any bytes as the stored running endless game: the first three 32-bit words
// give the lengths of "GridData", "ModeData" and "ModeColors" (up to 127, 7
// and 7 values) and the fourth the stored score; the words after them are the
// values, in that order (0 past the end). The endless mode's play layer lays
// that game out as a resumed game does (board, tray, colours), deals when its
// tray is empty, runs a drop's refill, save and game-over test and a score
// change, and saves it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "datawriter/StrategyTablesWriter.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "foundation/RowColData.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"

namespace {

int wordAt(const uint8_t* data, size_t size, size_t index) {
    int32_t v = 0;
    if (size >= (index + 1) * 4) std::memcpy(&v, data + index * 4, 4);
    return v;
}

unsigned lengthAt(const uint8_t* data, size_t size, size_t index, unsigned limit) {
    return static_cast<uint32_t>(wordAt(data, size, index)) % (limit + 1);
}

void setUp() {
    engine::setLogSink([](const std::string&) {});
    engine::UserDefault::setFilePath("/tmp/fuzz_endless_resume.json");
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(engine::GLView::createWithRect("fuzz", engine::Rect(0, 0, 720, 1280)));
    d->runWithScene(engine::Scene::create());
    d->mainLoop(1.f / 60.f);
    // A few shapes: a cell, a line of two, the square.
    auto& shapes = kx::SingletonT<uiData>::getInstance()->shapes;
    shapes[0] = {RowColData{0, 0, 0.f, 0.f}};
    shapes[2] = {RowColData{0, 0, -0.5f, 0.f}, RowColData{0, 1, -0.5f, 0.f}};
    shapes[17] = {RowColData{0, 0, -0.5f, 0.5f}, RowColData{0, 1, -0.5f, 0.5f}, RowColData{1, 0, -0.5f, 0.5f},
                  RowColData{1, 1, -0.5f, 0.5f}};
    // The generator's pool of those shapes.
    static kx::EditorDataManager designers;
    const std::vector<uint8_t> tables = datawriter::buildStrategyTables({{"0,2,17", "0,2", "17"}});
    kx::InputStream stream(tables.data(), tables.size());
    designers.initGameData(stream);
    kx::SingletonT<orvel::RunDataManager>::getInstance()->initDatas(designers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    NormalGameMode::UserGameData& stored = NormalGameMode::UserData;
    stored = NormalGameMode::UserGameData();
    stored.historyScore.assign(NormalGameMode::UserGameData::kPeriodCount, 0);
    stored.breakHistoryScore.assign(NormalGameMode::UserGameData::kPeriodCount, 0);
    std::vector<int>* lists[] = {&stored.gridData, &stored.modeData, &stored.modeColors};
    const unsigned limits[] = {127, 7, 7};
    size_t next = 4;
    for (size_t k = 0; k < 3; ++k) {
        const unsigned n = lengthAt(data, size, k, limits[k]);
        for (unsigned i = 0; i < n; ++i) lists[k]->push_back(wordAt(data, size, next++));
    }
    stored.gameScore = wordAt(data, size, 3);
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameState = 0;
    uiData::CurrentIntoGameFrom = 3;

    // One play layer for every run (built on an empty store); each run lays
    // the stored game out again as a resumed layer does.
    static GameLayer* layer = [] {
        GameLayer* l = GameLayer::create(nullptr);
        if (l) l->retain();
        return l;
    }();
    if (!layer) return 0;
    layer->stopAllActions();
    for (int slot = 0; slot < layer->modeManager.slotCount(); ++slot) layer->modeManager.remove(slot);
    layer->gameMode->initBoardAndBlockMap();
    layer->gameMode->createMode(true);
    layer->afterFillToMap(0.f);
    layer->gameMode->addScore(wordAt(data, size, next));
    layer->gameMode->saveGameData(false);
    engine::Director::getInstance()->getScheduler()->runFunctionsFromEngineThread();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
