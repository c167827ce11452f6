// Any text as a stored daily game: its first line is the stored
// "ChallengeGridData" (the board's packed cell ids), its second line the
// stored "ChallengeModeData" (slot_piece pairs), both read by the record's
// load; every further line is the text of one more tray slot as the record
// holds it in memory (a piece "type + 1000 x colour" followed by its blocks
// "x_y_id", separated by commas), line 3 for slot 0. The daily-challenge
// mode's play layer lays that game out as a started game does (the stored
// board, the stored tray or a deal), greys the pieces that fit nowhere and
// saves the record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayLayerSetUp.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/Tools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzplay::setUpPlayLayerWorld("/tmp/fuzz_challenge_resume.json"), true);
    (void)ready;
    const std::vector<std::string> lines = Tools::split(std::string(reinterpret_cast<const char*>(data), size), "\n");
    auto line = [&lines](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    engine::UserDefault& store = *engine::UserDefault::getInstance();
    store.setStringForKey("ChallengeGridData", line(0));
    store.setStringForKey("ChallengeModeData", line(1));
    ChallengeGameMode::UserGameData& stored = ChallengeGameMode::UserData;
    stored.load();
    for (size_t i = 2; i < lines.size() && i < 2 + 8; ++i) stored.modeData[static_cast<int>(i - 2)] = lines[i];
    uiData::CurrentGameMode = 1;
    uiData::CurrentIntoGameState = 0;

    // One play layer for every run (built on an empty store); each run lays
    // the stored game out again as a started layer does.
    static GameLayer* layer = [] {
        const ChallengeGameMode::UserGameData input = ChallengeGameMode::UserData;
        ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
        GameLayer* l = GameLayer::create(nullptr);
        if (l) l->retain();
        ChallengeGameMode::UserData = input;
        return l;
    }();
    if (!layer) return 0;
    layer->stopAllActions();
    for (int slot = 0; slot < layer->modeManager.slotCount(); ++slot) layer->modeManager.remove(slot);
    layer->gameMode->initBoardAndBlockMap();
    layer->gameMode->createMode(true);
    (void)layer->gameMode->isGameOver();
    layer->gameMode->saveGameData(false);
    engine::Director::getInstance()->getScheduler()->runFunctionsFromEngineThread();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
