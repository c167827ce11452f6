/*
 * Brings the game up on the built sample pack for one test and puts the shared state back
 * afterwards. The constructor points the file lookup at the pack, resets the leaderboard and
 * challenge data, then steps the loading scene through. The destructor clears the singletons and
 * game-mode globals and hands back the earlier asset provider and search paths. Callers check
 * ready() first, because loading is skipped when the pack's form file is missing.
 */
#include "screens/PackGame.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/PreloadScene.h"
#include "support/InputInjector.h"
#include "support/RecordingHttpTransport.h"

namespace screenstest {

namespace {

int64_t noonMicros(int year, int month, int day) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 2026, 12, 15 becomes 126, 11, 15. timegm
    // reads the fields as UTC, whatever the machine's time zone.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return static_cast<int64_t>(timegm(&t)) * 1000000LL;
}

}  // namespace

PackGame::PackGame(int year, int month, int day) : clock(noonMicros(year, month, day), "UTC0") {
    auto* files = engine::FileUtils::getInstance();
    _previousAssets = files->getAssetProvider();
    _previousSearchPaths = files->getSearchPaths();
    files->setSearchPaths({});
    files->setAssetRoot(TEST_BINARY_DIR "/assets");
    // Leaves _ready false. The destructor still runs and restores the lookup, so both old values
    // are saved before this point.
    if (!files->isFileExist("UI/uiform.bin")) return;
    RankBoardSystem::destroyInstance();
    testsupport::RecordingHttpTransport::install();
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
    harness.runScene(orvel::PreloadScene::create());
    harness.step(orvel::PreloadScene::kStepCount + 2);
    _ready = true;
}

PackGame::~PackGame() {
    harness.runScene();
    kx::SingletonT<kx::UIManager>::getInstance()->clearSceneState();
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
    ChallengeGameMode::SelectLevel = 0;
    uiData::CurrentGameMode = 0;
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::HttpClient::destroyInstance();
    RankBoardSystem::destroyInstance();
    auto* files = engine::FileUtils::getInstance();
    files->setAssetProvider(_previousAssets);
    files->setSearchPaths(_previousSearchPaths);
}

orvel::GameScene* PackGame::startPlayScene() {
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameState = 1;
    harness.runScene(orvel::GameScene::create());
    return playScene();
}

orvel::GameScene* PackGame::playScene() const {
    return dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene());
}

kx::UIBase* PackGame::element(kx::UIBase* form, const std::string& name) {
    return form ? form->findChildByName(form->getFormName(), name) : nullptr;
}

void PackGame::tap(kx::UIBase* target) {
    // A fatal assertion only leaves this function; the calling test goes on after a failed tap.
    ASSERT_NE(target, nullptr);
    clock.clock().advanceSeconds(0.2);
    const engine::Rect rect = target->getTouchRectInWorldTransform();
    testsupport::InputInjector::tap(engine::Vec2(rect.getMidX(), rect.getMidY()));
    harness.step();
}

void PackGame::tap(kx::UIBase* form, const std::string& name) {
    kx::UIBase* target = element(form, name);
    ASSERT_NE(target, nullptr) << name;
    tap(target);
}

int PackGame::count(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    // A null root counts as 0, so a lookup result can be passed straight in.
    if (!root) return 0;
    int n = match(root) ? 1 : 0;
    for (engine::Node* child : root->getChildren()) n += count(child, match);
    return n;
}

}  // namespace screenstest
