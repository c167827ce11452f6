// The endless display's named animations, queued as the play layer and the
// endless mode queue them: what each shows, where, and how long it holds the
// queue; and a restart while one plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/DisplayFixture.h"
#include "engine/base/Vec2.h"
#include "engine/io/AudioEngine.h"
#include "foundation/AnyParam.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "screens/UIFormGame.h"

namespace {

using displaytest::DisplayTest;

// Each test gets a new fixture object, so the constructor starts a new play scene of mode 0 every
// time. A constructor cannot use the ASSERT macros, so the tests check d for null themselves
// before they go on.
class DisplayAnimations : public DisplayTest {
protected:
    DisplayAnimations() { d = runPlayScene(0); }

    // x and y travel as one Vec2 under Pos, beside the count. The helpers only hand the animation
    // over; a test runs a frame with harness.step() before it looks at the result.
    void combo(float x, float y, int count) {
        AnyParam p;
        p.add(DisplayNames::Pos, engine::Vec2(x, y));
        p.add(DisplayNames::ComboCount, count);
        d->playAnimation(DisplayNames::ComboText, p);
    }
    void praise(int lines) {
        AnyParam p;
        p.add(DisplayNames::MultipleDisCount, lines);
        d->playAnimation(DisplayNames::MultipleDisTips, p);
    }
    // The period counts from 0, in the order of the stored best scores, so 4 is the all-time
    // record.
    void record(int period) {
        AnyParam p;
        p.add(DisplayNames::BreakIndex, period);
        d->playAnimation(DisplayNames::BreakHistoryTips, p);
    }
    const std::vector<std::string>& playing() const { return d->getAnimationPlayBuffer().getPlaying(); }
    size_t queued() const { return d->getAnimationPlayBuffer().getQueue().size(); }
    // The skeletons on the play layer, by skeleton name.
    std::vector<kx::Spine*> skeletonsOnLayer() const {
        // The layer has other children too, so the cast keeps just the skeletons. The pointers are
        // borrowed from the layer and may be stale after the next frames; collect them again after
        // each wait.
        std::vector<kx::Spine*> out;
        for (engine::Node* child : d->getGameLayer()->getChildren())
            if (auto* s = dynamic_cast<kx::Spine*>(child)) out.push_back(s);
        return out;
    }
    // Null stands for none as well as for several, so one ASSERT_NE on the result proves that
    // exactly one skeleton is there.
    kx::Spine* onlySkeleton() const {
        const std::vector<kx::Spine*> all = skeletonsOnLayer();
        return all.size() == 1 ? all[0] : nullptr;
    }

    UIFormGame* d = nullptr;
};

TEST_F(DisplayAnimations, ComboAndPraiseStartTogetherAndTheRecordWaitsForThePraise) {
    ASSERT_NE(d, nullptr);
    combo(360, 700, 2);
    praise(3);
    record(2);
    harness.step();
    // The combo label ended at once; the praise holds the queue.
    EXPECT_EQ(playing(), std::vector<std::string>{DisplayNames::MultipleDisTips});
    // The one left in the queue is the record badge, which was asked for last and may not start
    // beside the praise.
    EXPECT_EQ(queued(), 1u);
    ASSERT_NE(d->getComboLabel(), nullptr);
    EXPECT_EQ(d->getComboLabel()->getParent(), d->getGameLayer());
    EXPECT_EQ(d->getComboLabel()->getLocalZOrder(), UIFormGame::kComboLabelZOrder);
    kx::Spine* praiseNode = onlySkeleton();
    ASSERT_NE(praiseNode, nullptr);
    EXPECT_EQ(praiseNode->getAnimationName(nullptr), "great");
    EXPECT_EQ(praiseNode->getLocalZOrder(), UIFormGame::kPraiseZOrder);
    EXPECT_EQ(praiseNode->getPosition(), element("or8")->getWorldPosition());
    EXPECT_EQ(d->getLeaf()->getAnimationName(nullptr), "show");

    // The praise completes: it leaves, and the record badge starts.
    wait(1.4f);
    // 84 frames have passed: enough for the praise to end and the badge to start, too few for the
    // badge to finish.
    EXPECT_EQ(playing(), std::vector<std::string>{DisplayNames::BreakHistoryTips});
    kx::Spine* badge = onlySkeleton();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getAnimationName(nullptr), "wd_show");
    EXPECT_EQ(badge->getLocalZOrder(), UIFormGame::kRecordBadgeZOrder);
    // "stand2" is the leaf's idle animation, the one it has when the display is built, so "show"
    // lasted no longer than the praise.
    EXPECT_EQ(d->getLeaf()->getAnimationName(nullptr), "stand2");
    wait(2.f);
    EXPECT_TRUE(playing().empty());
    EXPECT_TRUE(skeletonsOnLayer().empty());
}

TEST_F(DisplayAnimations, TheComboLabelStaysInsideTheScreenWidth) {
    ASSERT_NE(d, nullptr);
    // Each pair is the x asked for and the x expected. 50 and 99 move in to 120, 100 and 600 stay
    // as they are, and 700 is held at 600.
    const std::vector<std::pair<float, float>> cases = {{50, 120}, {99, 120}, {100, 100}, {600, 600}, {700, 600}};
    for (const auto& [x, placed] : cases) {
        combo(x, 640, 3);
        harness.step();
        ASSERT_NE(d->getComboLabel(), nullptr);
        // The base position is compared because the enter action moves the label away from its
        // place while it plays.
        EXPECT_EQ(d->getComboLabel()->getBasePosition(), engine::Vec2(placed, 640)) << x;
        EXPECT_TRUE(playing().empty()) << "ends at once";
    }
    auto* label = dynamic_cast<kx::UILabelFNT*>(d->getComboLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "COMBO!x3");
    // Its enter action lifts and fades it; the next combo shows it again.
    wait(1.2f);
    EXPECT_EQ(label->getOpacity(), 0);
    combo(360, 640, 9);
    harness.step();
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getString(), "COMBO!x9");
    // A later combo reuses the label, so the pointer taken before the fade is still the current
    // one.
    EXPECT_EQ(d->getComboLabel(), label) << "built once per game";
}

TEST_F(DisplayAnimations, EachLineCountHasItsPraise) {
    ASSERT_NE(d, nullptr);
    // 2 to 8 have a praise each. 9 and 0 lie outside that range and expect the same one as 2.
    const std::vector<std::pair<int, std::string>> cases = {
        {2, "excellent"}, {3, "great"},     {4, "good"},      {5, "amazing"}, {6, "perfect"},
        {7, "awesome"},   {8, "brilliant"}, {9, "excellent"}, {0, "excellent"}};
    for (const auto& [lines, name] : cases) {
        praise(lines);
        harness.step();
        kx::Spine* node = onlySkeleton();
        ASSERT_NE(node, nullptr) << lines;
        EXPECT_EQ(node->getAnimationName(nullptr), name) << lines;
        // The praise has to finish before the next pass; otherwise the next one would wait in the
        // queue and onlySkeleton() would still find the old name.
        wait(1.4f);
        EXPECT_TRUE(playing().empty()) << lines;
    }
}

TEST_F(DisplayAnimations, TheRecordBadgeWearsThePeriodsSkinAndTheAllClearPlaysBelowThePieces) {
    ASSERT_NE(d, nullptr);
    record(4);
    harness.step();
    kx::Spine* badge = onlySkeleton();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), element("or8")->getWorldPosition());
    // The sound is searched for in the recorded audio calls, by part of the path, so a folder in
    // front of it does not matter.
    bool sounded = false;
    for (const engine::AudioEngine::Call& call : engine::AudioEngine::getCalls())
        sounded = sounded || (call.op == "play2d" && call.path.find("sounds/best_alltime.mp3") != std::string::npos);
    EXPECT_TRUE(sounded) << "the all-time record's sound";
    // Lets the badge finish and leave, so that the queue is free and the next skeleton found is
    // the all-clear one.
    wait(2.f);
    d->playAnimation(DisplayNames::AllRemove, AnyParam());
    d->playAnimation(DisplayNames::HistoryTips, AnyParam());
    harness.step();
    EXPECT_EQ(playing(), std::vector<std::string>{DisplayNames::AllRemove}) << "the history hint ends at once";
    kx::Spine* clear = onlySkeleton();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->getAnimationName(nullptr), "show");
    EXPECT_EQ(clear->getLocalZOrder(), UIFormGame::kAllClearZOrder);
    EXPECT_EQ(clear->getPosition(), element("or9")->getWorldPosition());
    wait(1.f);
    EXPECT_TRUE(playing().empty());
}

// The praise is playing and the record badge is waiting when the restart comes, so both a running
// and a queued animation have to go. If the praise were still counted as playing, the praise of
// the next game would never start.
TEST_F(DisplayAnimations, ARestartDuringAPraiseLeavesTheQueueFreeForTheNextGame) {
    ASSERT_NE(d, nullptr);
    combo(360, 700, 2);
    praise(5);
    record(1);
    harness.step();
    ASSERT_EQ(playing().size(), 1u);
    // Kept for the comparison only. After playAgain() the old layer must not be used through this
    // pointer.
    GameLayer* old = d->getGameLayer();
    d->playAgain();
    EXPECT_NE(d->getGameLayer(), old);
    EXPECT_EQ(d->getComboLabel(), nullptr) << "went with the old layer";
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(queued(), 0u) << "the old game's record badge is dropped";
    // Four lines give "good" while the old game's five gave "amazing", so the name checked below
    // can only come from the new praise.
    praise(4);
    harness.step();
    kx::Spine* node = onlySkeleton();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getAnimationName(nullptr), "good");
    wait(1.4f);
    EXPECT_TRUE(playing().empty());
    combo(360, 700, 4);
    harness.step();
    EXPECT_NE(d->getComboLabel(), nullptr) << "a new label on the new layer";
    EXPECT_EQ(d->getComboLabel()->getParent(), d->getGameLayer());
}

}  // namespace
