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

#include "PlayLayerSetUp.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"

namespace {

int wordAt(const uint8_t* data, size_t size, size_t index) {
    int32_t v = 0;
    if (size >= (index + 1) * 4) std::memcpy(&v, data + index * 4, 4);
    return v;
}

unsigned lengthAt(const uint8_t* data, size_t size, size_t index, unsigned limit) {
    return static_cast<uint32_t>(wordAt(data, size, index)) % (limit + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzplay::setUpPlayLayerWorld("/tmp/fuzz_endless_resume.json"), true);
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
