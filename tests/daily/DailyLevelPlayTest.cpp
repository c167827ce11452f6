// Whole daily levels through injected touches on the "newbattle" display
// over the sample pack, with the game's own daily-challenge mode: the
// challenge tutorial's level won by its one move, and a level played until
// no piece fits; the win's animation and the first game's exit guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "debug/VivuruzudBible.h"
#include "engine/io/UserDefault.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "foundation/ADsLogic.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "engine/render/SpriteFrameCache.h"
#include "daily/DailyGameFixture.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/UIFormChallenge.h"
#include "support/BoardFixtures.h"
#include "support/InputInjector.h"
#include "support/PlayDriver.h"

using dailytest::DailyGame;

namespace {

// The mode's draws counted up from 0: two gems in flight at once take
// different flight times.
int countingRand() {
    static int next = 0;
    return next++;
}

class DailyLevelPlay : public DailyGame {
protected:
    DailyLevelPlay() { GameLayer::setModeFactory(nullptr); }  // the game's own mode
    ~DailyLevelPlay() override { ChallengeGameMode::setRandSource(nullptr); }

    // The play layer's skeletons at that z order: 900 gems in flight, 901
    // the loss's and the win's animations.
    std::vector<kx::Spine*> skeletons(int zOrder) const {
        std::vector<kx::Spine*> out;
        for (engine::Node* child : layer()->getChildren())
            if (auto* s = dynamic_cast<kx::Spine*>(child); s && child->getLocalZOrder() == zOrder) out.push_back(s);
        return out;
    }
    // The analytics events sent so far, as "event|detail".
    int events(const std::string& event, const std::string& detail) const {
        int n = 0;
        for (const engine::JavaCall& call : java.callsTo("trackEvent"))
            n += call.args[0].asString() == event && call.args[1].asString() == detail;
        return n;
    }

    GameLayer* layer() const { return challenge() ? challenge()->getGameLayer() : nullptr; }
    ChallengeGameMode* mode() const { return layer() ? dynamic_cast<ChallengeGameMode*>(layer()->gameMode) : nullptr; }

};

TEST_F(DailyLevelPlay, TheTutorialLevelIsWonByItsOneMoveWhenItsFirstGemLands) {
    storeBool("ChallengeExitGuideCompleted", true);
    ChallengeGameMode::setRandSource(countingRand);
    ASSERT_NE(playLevel(32), nullptr);
    ASSERT_NE(mode(), nullptr);
    EXPECT_EQ(events("dailyChallenge", "enter,1"), 1);
    settle(400);  // the wave, the targets popup closing itself
    ASSERT_EQ(layer()->modeManager.at(1)->getModeType(), 17);
    drop(1, 4, 4);  // rows 4 and 5, each with the level's one gem kind
    EXPECT_FALSE(layer()->isTouchEnabled());  // the last target is collected
    EXPECT_FALSE(mode()->isWin);              // the gems are still flying
    EXPECT_EQ(skeletons(900).size(), 2u);
    // The first gem to finish its landing starts the win; the other is
    // still on its way and starts nothing when it lands.
    int frames = 0;
    while (!mode()->isWin && frames++ < 200) settle(1);
    EXPECT_TRUE(mode()->isWin);
    EXPECT_EQ(skeletons(900).size(), 1u);
    EXPECT_EQ(skeletons(901).size(), 1u);  // well_done
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().count(32));
    while (!skeletons(900).empty() && frames++ < 400) settle(1);
    EXPECT_TRUE(skeletons(900).empty());
    EXPECT_LE(skeletons(901).size(), 1u);
    settle(300);
    EXPECT_NE(popUp("daliy_win"), nullptr);
    EXPECT_EQ(countLines("showFullAd 6 passlevel"), 1);
    EXPECT_EQ(events("dailyChallenge", "gameVictory,1"), 1);
    EXPECT_EQ(events("dailyChallenge", "gameOver,1"), 0);
}

// Every draw of the mode gives the same number: 0 draws a flight of 0.8 s, 1 one of 0.9 s.
int drawnFlight = 0;
int sameRand() { return drawnFlight; }

class DailyGemFlight : public DailyLevelPlay, public ::testing::WithParamInterface<int> {};

TEST_P(DailyGemFlight, AGemShowsForItsFirstAnimationThenFliesAndLandsOnItsTargetSlot) {
    drawnFlight = GetParam();
    const float flight = 0.8f + 0.1f * static_cast<float>(drawnFlight);
    storeBool("ChallengeExitGuideCompleted", true);
    ChallengeGameMode::setRandSource(sameRand);
    ASSERT_NE(playLevel(32), nullptr);
    ASSERT_NE(mode(), nullptr);
    settle(400);
    kx::UILabelTTF* count = challenge()->getTargetSlots().at(1).second;
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(count->getString(), "2");
    drop(1, 4, 4);
    const std::vector<kx::Spine*> gems = skeletons(900);
    ASSERT_EQ(gems.size(), 2u);
    const float show = gems[0]->getAnimationDuration("goal_1_show");
    // The count goes down when the gems land, 0.2 s before their flight ends.
    harness.stepSeconds(show + flight - 0.25f);
    EXPECT_EQ(count->getString(), "2");
    harness.stepSeconds(0.1f);
    EXPECT_NE(count->getString(), "2");
    // At the flight's end each gem stands on the slot, still playing its landing.
    harness.stepSeconds(0.15f);
    ASSERT_EQ(skeletons(900).size(), 2u);
    const engine::Vec2 slot = challenge()->getCollectFlyTargetPostion(1);
    for (kx::Spine* gem : skeletons(900)) {
        const engine::Vec2 at = gem->getParent()->convertToWorldSpace(gem->getPosition());
        EXPECT_NEAR(at.x, slot.x, 0.5f);
        EXPECT_NEAR(at.y, slot.y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, DailyGemFlight, ::testing::Values(0, 1));

TEST_F(DailyLevelPlay, TheWinShowsTheTargetKindsInTurnInItsTwelveGemSlots) {
    // Gem kinds 2 and 5; the pack draws kinds 1 to 4, so kind 5 gets a plain picture.
    testsupport::addPlainSpriteFrames({ObjJewel::GetChallengeImageName(5)});
    storeBool("ChallengeGuideCompleted", true);
    storeBool("ChallengeExitGuideCompleted", true);
    storeBool("GuideCompleted", true);
    boot();
    ChallengeGameMode::SelectLevel = 1;
    ChallengeGameMode::LevelData.getSelectedData()->targets = {{5, 1}, {11, 1}};
    play(1);
    ASSERT_NE(mode(), nullptr);
    settle(400);
    mode()->onBible(VivuruzudBible::EVENT_WIN, 0);
    const std::vector<kx::Spine*> wellDone = skeletons(901);
    ASSERT_EQ(wellDone.size(), 1u);
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= 12; ++i) {
        auto* gem = dynamic_cast<engine::Sprite*>(wellDone[0]->getSlotChild("wd_gem_" + std::to_string(i)));
        ASSERT_NE(gem, nullptr) << i;
        const int kind = i % 2 == 1 ? 2 : 5;
        EXPECT_TRUE(gem->isFrameDisplayed(frames->getSpriteFrameByName(ObjJewel::GetChallengeImageName(kind))))
            << "slot " << i << " shows kind " << kind;
    }
    settle(300);
    EXPECT_NE(popUp("daliy_win"), nullptr);
    frames->removeSpriteFrameByName(ObjJewel::GetChallengeImageName(5));
}

TEST_F(DailyLevelPlay, AWinWhoseAdClosesAfterTheDisplayIsGoneOpensNoPopup) {
    storeBool("ChallengeExitGuideCompleted", true);
    ASSERT_NE(playLevel(32), nullptr);
    orvel::GameScene* scene = dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(mode(), nullptr);
    settle(400);
    // The interstitial shows this time: the popup waits for it to close.
    ADsLogic::_intervalTime = 0;
    kx::SingletonT<uiData>::getInstance()->todayTryShowInterstitialAdCount = 99;
    java.answer("com/android/client/Vanta", "getRemoteConfigBoolean", "(Ljava/lang/String;)Z", true);
    java.answer("com/android/client/Vanta", "hasFull", "(Ljava/lang/String;)Z", true);
    mode()->onBible(VivuruzudBible::EVENT_WIN, 0);
    settle(120);  // "wd_show"
    EXPECT_EQ(ADsLogic::FullAdCallBacks.count(VantaSDK::AD_GAME_PASSLEVEL), 1u);
    EXPECT_EQ(popUp("daliy_win"), nullptr);
    // Back to the endless game before the ad closes: the play layer and its mode go.
    uiData::CurrentGameMode = 0;
    scene->runWithCurrentGameMode();
    settle(5);
    ASSERT_EQ(challenge(), nullptr);
    ADsLogic::onAdShowed(1, VantaSDK::AD_GAME_PASSLEVEL);  // the interstitial's report: it has closed
    settle(5);
    EXPECT_EQ(ADsLogic::FullAdCallBacks.count(VantaSDK::AD_GAME_PASSLEVEL), 0u);
    EXPECT_EQ(popUp("daliy_win"), nullptr);
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().count(32)) << "the win was stored at once";
}

TEST_F(DailyLevelPlay, TheFirstDailyGameSpotlightsTheLeaveButtonUntilTapped) {
    UIFormChallenge* d = playLevel(1);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isTouchEnable());
    auto spotlight = [this]() -> GuideMaskLayer* {
        for (engine::Node* child : ui->getTopLayer()->getChildren())
            if (auto* mask = dynamic_cast<GuideMaskLayer*>(child)) return mask;
        return nullptr;
    };
    int frames = 0;
    while (!spotlight() && frames++ < 800) settle(1);
    GuideMaskLayer* mask = spotlight();
    ASSERT_NE(mask, nullptr);
    // Shown 2 s after the wave's end, when the display takes touches again.
    EXPECT_TRUE(d->isTouchEnable());
    EXPECT_TRUE(mask->isStarted());
    EXPECT_FLOAT_EQ(mask->getLockDelayTime(), 0.3f);
    kx::UIBase* leave = element(d, "bt3");
    ASSERT_NE(leave, nullptr);
    // The spotlight's hole lies over the leave button.
    const engine::Rect spot = mask->getSpotRect();
    EXPECT_EQ(spot.size, leave->getContentSize());
    EXPECT_EQ(mask->getClippingNode()->convertToWorldSpace(engine::Vec2(spot.getMidX(), spot.getMidY())),
              leave->getWorldPosition());

    auto guideText = [mask]() -> kx::UIBase* {
        for (engine::Node* child : mask->getChildren())
            if (auto* text = dynamic_cast<kx::UIBase*>(child); text && text->getElementName() == "tb7") return text;
        return nullptr;
    };
    settle(27);
    EXPECT_EQ(guideText(), nullptr);
    settle(6);  // 0.5 s after the spotlight
    ASSERT_NE(guideText(), nullptr);
    EXPECT_EQ(guideText()->getFormName(), "newbattle");
    EXPECT_EQ(guideText()->getWorldPosition(), element(d, "or27")->getWorldPosition());

    // A tap anywhere, once the spotlight takes taps, ends the guide for good.
    settle(60);
    testsupport::InputInjector::tap(engine::Vec2(100, 100), 1);
    settle(5);
    EXPECT_EQ(spotlight(), nullptr);
    EXPECT_TRUE(ChallengeGameMode::UserData.exitGuideCompleted);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("ChallengeExitGuideCompleted", false));

    // The level restarted: the wave and the targets again, no spotlight.
    GameLayer* first = layer();
    later(1.5);
    tap(element(d, "bt2"), 30);
    ASSERT_NE(popUp("sure"), nullptr);
    tap(element(popUp("sure"), "bt1"), 30);
    ASSERT_NE(layer(), first);
    EXPECT_FALSE(d->isTouchEnable());
    bool targetsShown = false, spotlit = false;
    for (frames = 0; frames < 600; ++frames) {
        settle(1);
        targetsShown = targetsShown || popUp("tips_other") != nullptr;
        spotlit = spotlit || spotlight() != nullptr;
    }
    EXPECT_TRUE(targetsShown);
    EXPECT_FALSE(spotlit);
    EXPECT_TRUE(d->isTouchEnable());
}

TEST_F(DailyLevelPlay, ALevelPlayedUntilNoPieceFitsIsLost) {
    storeBool("ChallengeGuideCompleted", true);
    storeBool("ChallengeExitGuideCompleted", true);
    storeBool("GuideCompleted", true);
    boot();
    ChallengeGameMode::SelectLevel = 1;
    // More gems than the game can collect: it can only end in a loss.
    ChallengeGameMode::LevelData.getSelectedData()->targets = {{3, 999}};
    play(1);
    ASSERT_NE(mode(), nullptr);
    settle(400);
    testsupport::PlayDriver driver(harness, layer());
    EXPECT_GT(driver.playUntilStuck(400), 0);
    settle(300);
    EXPECT_TRUE(mode()->isOver);
    EXPECT_FALSE(mode()->isWin);
    EXPECT_NE(popUp("daily_lose"), nullptr);
    EXPECT_EQ(countLines("showFullAd 6 passlevel"), 1);
    EXPECT_EQ(events("dailyChallenge", "gameOver,1"), 1);
    EXPECT_EQ(events("dailyChallenge", "gameVictory,1"), 0);
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().empty());
}

}  // namespace
