// Any bytes as the stored running endless game: the first three 32-bit words
// give the lengths of "GridData", "ModeData" and "ModeColors" (up to 127, 7
// and 7 values) and the fourth the stored score; the words after them are the
// values, in that order (0 past the end). A play layer of the endless mode
// resumes that game (board, tray, colours), deals when its tray is empty,
// runs a drop's refill, save and game-over test and a score change, and goes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "foundation/RowColData.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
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

    GameLayer* layer = GameLayer::create(nullptr);
    if (!layer) return 0;
    layer->retain();
    layer->afterFillToMap(0.f);
    layer->gameMode->addScore(wordAt(data, size, next));
    layer->gameMode->saveGameData(false);
    layer->release();
    engine::Director::getInstance()->getScheduler()->runFunctionsFromEngineThread();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
