// The challenge tutorial as the game runs it over the sample pack: the
// daily-challenge display opened before the tutorial is done plays level 32
// with the game's own tutorial mode; its spotlight, its one move played by
// injected touches, the gems' flights and the hand-over to the real daily
// mode on the same display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BlockMap.h"
#include "board/ObjMode.h"
#include "daily/DailyGameFixture.h"
#include "engine/io/UserDefault.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "modes/GemFlight.h"
#include "modes/GuideChallengeGameMode.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormChallenge.h"
#include "support/InputInjector.h"

using dailytest::DailyGame;
using testsupport::InputInjector;

namespace {

class ChallengeTutorial : public DailyGame {
protected:
    ChallengeTutorial() { GameLayer::setModeFactory(nullptr); }  // the game's own modes

    // The endless tutorial done, the challenge tutorial not: the display
    // opens on the tutorial.
    void start() {
        storeBool("GuideCompleted", true);
        storeBool("IsLoseFormChallengeBtnUnlockAnimationPlayed", false);
        boot();
        play(1);
    }
    GameLayer* layer() const { return challenge() ? challenge()->getGameLayer() : nullptr; }
    GuideChallengeGameMode* guide() const {
        return layer() ? dynamic_cast<GuideChallengeGameMode*>(layer()->gameMode) : nullptr;
    }
    GuideMaskLayer* spotlight() const {
        for (engine::Node* child : ui->getTopLayer()->getChildren())
            if (auto* mask = dynamic_cast<GuideMaskLayer*>(child)) return mask;
        return nullptr;
    }
    // The spotlight takes taps once its hole has shrunk onto the panel.
    void tapSpotlightWhenReady() {
        harness.stepSeconds(1.6f);
        InputInjector::tap(engine::Vec2(360, 1000), 1);
        harness.step(3);
    }
    std::vector<kx::Spine*> flyingGems() const {
        std::vector<kx::Spine*> gems;
        for (engine::Node* child : layer()->getChildren())
            if (child->getLocalZOrder() == GemFlight::kZOrder)
                if (auto* gem = dynamic_cast<kx::Spine*>(child)) gems.push_back(gem);
        return gems;
    }
    kx::UILabelTTF* gemCount() const {
        const auto& slots = challenge()->getTargetSlots();
        const auto it = slots.find(1);
        return it == slots.end() ? nullptr : it->second.second;
    }
    int enterEvents() const {
        const std::vector<std::string> calls = javaCalls("trackEvent");
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.find("dailyChallenge") != std::string::npos && c.find("enter") != std::string::npos;
        }));
    }
};

TEST_F(ChallengeTutorial, TheSpotlightComesFirstThenOnlyTheSquareGoesOntoTheFourCentreCells) {
    start();
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, UIFormChallenge::kTutorialMode);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, UIFormChallenge::kTutorialLevel);
    EXPECT_TRUE(NormalGameMode::UserData.isLoseFormChallengeBtnUnlockAnimationPlayed);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsLoseFormChallengeBtnUnlockAnimationPlayed", false));
    std::vector<int> tray;
    for (int i = 0; i < 3; ++i) tray.push_back(layer()->modeManager.at(i) ? layer()->modeManager.at(i)->getModeType() : -1);
    EXPECT_EQ(tray, (std::vector<int>{0, 17, 2}));

    // The spotlight's hole is the target panel.
    GuideMaskLayer* mask = spotlight();
    ASSERT_NE(mask, nullptr);
    kx::UIBase* panel = element(challenge(), "or7");
    ASSERT_NE(panel, nullptr);
    const engine::Rect& hole = mask->getSpotRect();
    EXPECT_EQ(hole.size, panel->getContentSize());
    EXPECT_EQ(mask->getClippingNode()->convertToWorldSpace(hole.origin + engine::Vec2(hole.size.width, hole.size.height) * 0.5f),
              panel->getWorldPosition());
    EXPECT_EQ(mask->getFinger(), nullptr);

    // No piece goes down before the tap.
    drop(1, 4, 4);
    EXPECT_FALSE(layer()->blockMap.at(4, 4)->isUsed());
    ASSERT_NE(layer()->modeManager.at(1), nullptr);

    // The bubble half a second into the spotlight, at or27.
    harness.stepSeconds(0.5f);
    kx::UIBase* bubble = nullptr;
    for (engine::Node* child : mask->getChildren())
        if (auto* b = dynamic_cast<kx::UIBase*>(child); b && b->getElementName() == "tb8") bubble = b;
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(mask->convertToWorldSpace(bubble->getPosition()), element(challenge(), "or27")->getWorldPosition());

    tapSpotlightWhenReady();
    EXPECT_EQ(spotlight(), nullptr);
    GuideChallengeGameMode* g = guide();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->allowedSlot, 1);
    for (const auto& [x, y] : g->allowedCells) EXPECT_TRUE(layer()->blockMap.at(x, y)->getGuideHintSprite()->isVisible());
    EXPECT_TRUE(g->guideForm.finger->isVisible());

    // Only slot 1, and only onto the four cells; nothing greys.
    drop(0, 4, 4);
    EXPECT_FALSE(layer()->blockMap.at(4, 4)->isUsed()) << "another slot's piece does not lift";
    drop(1, 4, 3);
    harness.stepSeconds(0.3f);
    EXPECT_FALSE(layer()->blockMap.at(4, 3)->isUsed()) << "two of its cells outside the four";
    ASSERT_NE(layer()->modeManager.at(1), nullptr);
    for (ObjMode* piece : layer()->modeManager.getAllMode()) {
        ASSERT_NE(piece, nullptr);
        EXPECT_FALSE(piece->isGrey());
    }
}

TEST_F(ChallengeTutorial, TheMoveSendsBothGemsFlyingAndAfterTheLastLandingTheDailyLevelStartsOnce) {
    start();
    tapSpotlightWhenReady();
    GameLayer* tutorialLayer = layer();
    ASSERT_NE(guide(), nullptr);
    drop(1, 4, 4);

    // Both rows clear; their two gems fly from either end of the board.
    EXPECT_EQ(guide()->collectTargets[1], 0);
    EXPECT_FALSE(tutorialLayer->isTouchEnabled());
    EXPECT_FALSE(guide()->guideForm.finger->isVisible());
    EXPECT_FALSE(layer()->blockMap.at(4, 4)->getGuideHintSprite()->isVisible());
    harness.stepSeconds(0.5f);
    std::vector<kx::Spine*> gems = flyingGems();
    ASSERT_EQ(gems.size(), 2u);
    std::sort(gems.begin(), gems.end(), [](kx::Spine* a, kx::Spine* b) { return a->getPositionX() < b->getPositionX(); });
    const float leftAt = gems[0]->getPositionX(), rightAt = gems[1]->getPositionX();
    harness.stepSeconds(0.2f);
    EXPECT_GT(gems[0]->getPositionX(), leftAt);
    EXPECT_LT(gems[1]->getPositionX(), rightAt);

    // The tutorial's layer stays until the last gem is gone, every count at 0.
    kx::UILabelTTF* count = gemCount();
    ASSERT_NE(count, nullptr);
    size_t gemsBeforeTheEnd = 2;
    bool countedDown = false;
    for (int frames = 0; layer() == tutorialLayer && frames < 300; ++frames) {
        gemsBeforeTheEnd = flyingGems().size();
        countedDown = !count->isVisible();
        EXPECT_FALSE(ChallengeGameMode::UserData.guideCompleted);
        harness.step();
    }
    ASSERT_NE(layer(), tutorialLayer);
    EXPECT_TRUE(countedDown) << "the panel's count reached 0 first";
    EXPECT_EQ(gemsBeforeTheEnd, 0u) << "no gem was still landing";

    // Recorded, and the display plays the next unfinished day of the month.
    EXPECT_TRUE(ChallengeGameMode::UserData.guideCompleted);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("ChallengeGuideCompleted", false));
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 29);
    EXPECT_NE(dynamic_cast<ChallengeGameMode*>(layer()->gameMode), nullptr);
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().empty()) << "the tutorial finishes no day";
    GameLayer* dailyLayer = layer();
    settle(200);
    EXPECT_EQ(layer(), dailyLayer) << "one end only";
    EXPECT_EQ(enterEvents(), 2);  // the tutorial's and the daily level's
    EXPECT_EQ(ChallengeGameMode::UserData.todayStartCount, 1) << "the daily level's start only";
}

}  // namespace
