/*
 * Starts the daily-challenge mode on a test display and gives tests a board they can lay out by
 * hand. The constructor sets up sprite frames, design size, scene and random source, then start()
 * loads one level and builds the scripted mode, after which the cell and tray helpers have a layer
 * to work on. The mode, the level data and the draw script share static state, so the destructor
 * puts back what a later test could trip over.
 */
#include "modes/ChallengeFixture.h"

#include "board/ObjMode.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"

namespace challengetest {

std::deque<int>& rands() {
    static std::deque<int> script;
    return script;
}

namespace {

int scriptedRand() {
    std::deque<int>& script = rands();
    // An exhausted script keeps giving 0, so a test lists draws only up to the last one that
    // matters.
    if (script.empty()) return 0;
    const int v = script.front();
    script.pop_front();
    return v;
}

}  // namespace

ChallengeMode::ChallengeMode() {
    testsupport::addBoardSpriteFrames();
    testsupport::addPlainSpriteFrames({"img/block_di.png", "img/block_di_1.png", "img/block_di_2.png"});
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    savedDesign = config->designSize;
    config->designSize = engine::Size(720, 1280);
    scene = engine::Scene::create();
    harness.runScene(scene);
    kx::SingletonT<kx::UIManager>::getInstance()->initUISystem(scene);
    ChallengeGameMode::setRandSource(scriptedRand);
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
}

ChallengeMode::~ChallengeMode() {
    ChallengeGameMode::setRandSource(nullptr);
    rands().clear();
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameState = 0;
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
}

void ChallengeMode::start(const std::string& levelObject, std::deque<int> draws, std::vector<int> generator, bool fresh) {
    // The level text is wrapped into a one-element array and must be registered before the load
    // asks for the path.
    assets.add("data/challenge_test.json", "[" + levelObject + "]");
    ChallengeGameMode::LevelData.load("data/challenge_test.json");
    ChallengeGameMode::SelectLevel = kLevel;
    // Set before the display is built, because the set-up and the first deal already draw from the
    // script.
    rands() = std::move(draws);
    uiData::CurrentGameMode = 1;
    uiData::CurrentIntoGameState = fresh ? 1 : 0;
    display = scope.runDisplay([generator] {
        auto* m = new ScriptedChallengeMode();
        // Assigned before the mode is handed over, so the first deal already uses these types.
        m->generator = generator;
        return m;
    });
    harness.step();
    layer = display ? display->getGameLayer() : nullptr;
    mode = layer ? dynamic_cast<ScriptedChallengeMode*>(layer->gameMode) : nullptr;
    ASSERT_NE(mode, nullptr);
}

ObjJewel* ChallengeMode::cell(int x, int y) const { return layer->blockMap.at(x, y); }

void ChallengeMode::fill(int x, int y, int gem, int shell) {
    cell(x, y)->setProperty({{ObjJewel::Used, 1}, {ObjJewel::Color, 1}, {ObjJewel::ChallengeJewel, gem}, {ObjJewel::Shell, shell}});
}

// Cells are laid plain here, so a test that wants a gem or chain on the line must call fill()
// after this.
MapCheck::CheckResult ChallengeMode::rowAndColumn(int col, bool withColumn) {
    MapCheck::CheckResult r;
    for (int x = 0; x < 10; ++x) fill(x, 0);
    r.fullRows = {0};
    r.rowOrigin = {{0, col}};
    if (withColumn) {
        for (int y = 0; y < 10; ++y) fill(0, y);
        r.fullCols = {0};
        r.colOrigin = {{0, 0}};
    }
    return r;
}

std::vector<int> ChallengeMode::trayTypes() const {
    std::vector<int> types;
    for (int i = 0; i < layer->modeManager.slotCount(); ++i) {
        ObjMode* piece = layer->modeManager.at(i);
        // An empty slot reads as -1, since 0 is a real piece type.
        types.push_back(piece ? piece->getModeType() : -1);
    }
    return types;
}

int ChallengeMode::trayGems() const {
    int gems = 0;
    for (ObjMode* piece : layer->modeManager.getAllMode())
        if (piece)
            for (ObjJewel* block : piece->getBlocks()) gems += block->isChallengeJewel() ? 1 : 0;
    return gems;
}

}  // namespace challengetest
