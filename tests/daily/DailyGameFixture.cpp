/*
 * Gives each test the game in a known state and drives it by frames, touches and the back key. The
 * constructor sets process-wide state: file lookup, game statics, the HTTP and Java sides and the
 * factory that gives play layers their mode. The destructor takes back the factory and the file
 * lookup and resets the statics again. A test stores its settings first, then calls boot and then
 * play, because the loading reads the settings and the play scene reads the chosen mode. The
 * lookups return null for a screen that is not up, and tap and drop turn that null into a test
 * failure.
 */
#include "daily/DailyGameFixture.h"

#include <ctime>

#include "board/BlockMap.h"
#include "board/ObjMode.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Director.h"
#include "foundation/ADsLogic.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/PreloadScene.h"
#include "screens/UIFormChallenge.h"
#include "support/InputInjector.h"
#include "support/PlayLayerFixtures.h"
#include "support/RecordingHttpTransport.h"
#include "support/JavaCalls.h"
#include "support/VantaSlots.h"

namespace dailytest {

namespace {

const char* const kSdk = "com/android/client/Vanta";
const std::string kS = "Ljava/lang/String;";

// Runs before and after each test, so no value passes from one to the next. A callback still
// waiting for its ad to close would otherwise stay in the static map after its test has ended.
void resetGameStatics() {
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameState = 1;
    uiData::CurrentIntoGameFrom = 0;
    ChallengeGameMode::SelectLevel = 0;
    ADsLogic::_intervalTime = 10.0;
    ADsLogic::_showAdTime = 0;
    ADsLogic::_currentShowAD = ADTag::None;
    ADsLogic::FullAdCallBacks.clear();
}

}  // namespace

// std::tm counts years from 1900 and months from 0, so 2026, 12, 29 becomes 126, 11, 29. timegm
// reads the fields as UTC whatever the machine's zone, and its seconds are scaled to microseconds.
int64_t noonOf(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return static_cast<int64_t>(timegm(&t)) * 1000000LL;
}

DailyGame::DailyGame()
    : clock(noonOf(2026, 12, 29), "UTC0"), ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    auto* files = engine::FileUtils::getInstance();
    // Read before the lines below replace them, so that the destructor can put them back.
    _previousAssets = files->getAssetProvider();
    _previousSearchPaths = files->getSearchPaths();
    files->setSearchPaths({});
    files->setAssetRoot(TEST_BINARY_DIR "/assets");
    testsupport::clearVantaSlots();
    resetGameStatics();
    RankBoardSystem::destroyInstance();
    testsupport::RecordingHttpTransport::install();

    java.install();
    // "(" + kS + ")Z" is the JNI signature of a method that takes one string and returns a
    // boolean. With both answers false no ad is ready unless a test scripts another answer.
    java.answer(kSdk, "hasFull", "(" + kS + ")Z", false);
    java.answer(kSdk, "hasRewardAd", "(" + kS + ")Z", false);
    for (const auto& [name, sig] : std::vector<std::pair<std::string, std::string>>{
             {"trackEvent", "(" + kS + kS + ")V"},
             {"showFullAd", "(" + kS + ")V"},
             {"showBanner", "(I)V"},
             {"closeBanner", "()V"}})
        java.answer(kSdk, name, sig, engine::JavaValue());

    // The factory holds its own reference to the queue. The first mode built takes all the queued
    // types and empties the queue, so a later layer gets none of them unless the test fills it
    // again.
    auto types = nextTypes;
    GameLayer::setModeFactory([types](int) -> BaseGameMode* {
        auto* mode = new testsupport::MinimalMode();
        mode->nextTypes = *types;
        types->clear();
        return mode;
    });
}

DailyGame::~DailyGame() {
    GameLayer::setModeFactory(nullptr);
    // Runs in the destructor's body, while the harness, the clock and the Java side still exist;
    // members are destroyed only after it.
    ui->clearSceneState();
    testsupport::clearVantaSlots();
    resetGameStatics();
    auto* files = engine::FileUtils::getInstance();
    files->setAssetProvider(_previousAssets);
    files->setSearchPaths(_previousSearchPaths);
}

void DailyGame::storeBool(const std::string& key, bool value) {
    engine::UserDefault::getInstance()->setBoolForKey(key.c_str(), value);
}

void DailyGame::storeString(const std::string& key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(key.c_str(), value);
}

void DailyGame::boot() {
    harness.runScene(orvel::PreloadScene::create());
    harness.step(orvel::PreloadScene::kStepCount + 2);
}

orvel::GameScene* DailyGame::play(int mode) {
    // Set before the scene runs, because the scene picks its display by this mode.
    uiData::CurrentGameMode = mode;
    auto* scene = dynamic_cast<orvel::GameScene*>(
        kx::SingletonT<kx::GameStateManager>::getInstance()->getScene(GameStateId::Game));
    if (scene) harness.runScene(scene);
    harness.step(2);
    return scene;
}

UIFormChallenge* DailyGame::playLevel(int level) {
    storeBool("ChallengeGuideCompleted", true);
    storeBool("GuideCompleted", true);
    boot();
    ChallengeGameMode::SelectLevel = level;
    play(1);
    return challenge();
}

UIFormBaseGame* DailyGame::display() const {
    engine::Node* layer = ui->getMainFormLayer();
    return layer ? dynamic_cast<UIFormBaseGame*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
}

UIFormChallenge* DailyGame::challenge() const { return dynamic_cast<UIFormChallenge*>(display()); }

// A null form gives a null element, so a nested tap(element(...)) fails inside tap instead of
// crashing here.
kx::UIBase* DailyGame::element(kx::UIBase* form, const std::string& name) const {
    return form ? form->findChildByName(form->getFormName(), name) : nullptr;
}

kx::UIBase* DailyGame::popUp(const std::string& name) const { return ui->getPopUpForm(name); }

void DailyGame::tap(kx::UIBase* target, int framesAfter) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(target, nullptr);
    testsupport::InputInjector::tap(target->getWorldPosition(), 1);
    harness.step(framesAfter);
}

void DailyGame::drop(int slot, int x, int y) {
    GameLayer* layer = challenge() ? challenge()->getGameLayer() : nullptr;
    ASSERT_NE(layer, nullptr);
    ObjMode* piece = layer->modeManager.at(slot);
    ASSERT_NE(piece, nullptr);
    const RowColData first = piece->getRowColDatas().front();
    // The piece's own offsets are added: if its first block has column 1 and row 0, drop(slot, 4,
    // 4) aims that block at cell (5, 4).
    const engine::Vec2 target = BlockMap::ToPosWithBlockXY(x + first.col, y + first.row);
    const engine::Vec2 start = layer->modeLocations[static_cast<size_t>(slot)];
    testsupport::InputInjector::touchDown(start);
    harness.stepSeconds(0.2f);
    // Measured after the hold, when the lifted piece may stand away from the finger. If it stands
    // 80 above the finger and the target is (300, 500), the finger must end at (300, 420).
    const engine::Vec2 end = target - (piece->getJewelPositionNoOffset() - start);
    testsupport::InputInjector::touchMove(start + (end - start) * 0.5f);
    harness.step();
    testsupport::InputInjector::touchMove(end);
    harness.step();
    testsupport::InputInjector::touchUp(end);
    harness.step();
}

void DailyGame::back(int framesAfter) {
    testsupport::InputInjector::pressBack();
    harness.step(framesAfter);
}

void DailyGame::settle(int frames) { harness.step(frames); }

void DailyGame::later(double seconds) {
    // Moves the clock without running a frame.
    clock.clock().advanceSeconds(seconds);
}

std::vector<std::string> DailyGame::javaCalls(const std::string& method) const {
    return testsupport::javaCallArgs(java, method);
}

std::vector<std::string> DailyGame::logLines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

int DailyGame::countLines(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log.lines()) n += l == line;
    return n;
}

}  // namespace dailytest
