// A whole endless game on the pack's endless display "battle" with the game's
// own endless mode: set up fresh, played by injected drags until no piece
// fits, then, with no rewarded video ready, no revive offer, the result, the
// stored game cleared and the game counted; and the same seed playing the
// same game again, move by move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/DisplayFixture.h"
#include "engine/base/FakeClock.h"
#include "engine/io/UserDefault.h"
#include "foundation/uiData.h"
#include "jni/InProcessJava.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormGame.h"
#include "support/PlayDriver.h"

namespace {

using displaytest::DisplayTest;

class EndlessGame : public DisplayTest {
protected:
    EndlessGame() {
        // The game's own modes, not the fixture's minimal one.
        GameLayer::setModeFactory(nullptr);
        java.install();
        java.answer("com/android/client/Vanta", "hasRewardAd", "(Ljava/lang/String;)Z", false);
        java.answer("com/android/client/Vanta", "trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                    engine::JavaValue());
        startProfile = NormalGameMode::UserData;
    }
    engine::InProcessJava java;
    // The endless profile the loading steps read from the empty store.
    NormalGameMode::UserGameData startProfile;

    struct PlayedGame {
        std::vector<testsupport::PlayDriver::Move> moves;
        int score = -1;
        bool over = false;
        std::string popUpAtStart;  // the top popup once the play scene runs
        std::string result;        // the top popup after the game over
    };

    // A fresh endless game from the same start (the loaded profile, the
    // clock at the same time, C rand seeded with `seed`), played by the
    // driver until no piece fits, then on through the game over.
    PlayedGame playSeeded(unsigned seed) {
        PlayedGame game;
        NormalGameMode::UserData = startProfile;
        NormalGameMode::UserData.enterGameBattleCount = 2;
        uiData::CurrentIntoGameState = 1;
        uiData::CurrentIntoGameFrom = 3;
        clock.clock().setMicroseconds(engine::FakeClock::kDefaultMicros);
        std::srand(seed);
        UIFormGame* d = runPlayScene(0);
        if (!d || !d->getGameLayer()) return game;
        game.popUpAtStart = topPopUpName();
        wait(0.5f);
        GameLayer* layer = d->getGameLayer();
        auto* mode = dynamic_cast<NormalGameMode*>(layer->gameMode);
        if (!mode) return game;
        testsupport::PlayDriver driver(harness, layer);
        driver.playUntilStuck(kMaxMoves);
        wait(3.f);
        game.moves = driver.moves();
        game.over = mode->gameOverStarted;
        game.score = mode->gameOverSnapshot.gameScore;
        game.result = topPopUpName();
        return game;
    }

    static constexpr int kMaxMoves = 400;
};

TEST_F(EndlessGame, AGameOnTheBattleDisplayPlaysToTheResult) {
    std::srand(7);
    NormalGameMode::UserData.enterGameBattleCount = 2;
    uiData::CurrentIntoGameState = 1;
    uiData::CurrentIntoGameFrom = 3;  // no best-score tip over the board
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    wait(0.5f);
    GameLayer* layer = d->getGameLayer();
    ASSERT_NE(layer, nullptr);
    auto* mode = dynamic_cast<NormalGameMode*>(layer->gameMode);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->gameForm, d);
    ASSERT_EQ(layer->modeManager.getValidCount(), 3) << "a first tray dealt";

    testsupport::PlayDriver driver(harness, layer);
    const int moves = driver.playUntilStuck(400);
    EXPECT_GT(moves, 3);
    EXPECT_LT(moves, 400) << "the game ends";
    wait(3.f);
    const int best = NormalGameMode::UserData.historyScore[4];
    EXPECT_GT(best, 0);
    // The result popup over the display; a pack without its form data goes
    // back to the title instead.
    const std::vector<std::string> forms = ui()->getFormNames();
    if (std::find(forms.begin(), forms.end(), "lose") != forms.end())
        EXPECT_EQ(topPopUpName(), "lose") << "no video ready: the result";
    else
        EXPECT_TRUE(log.contains("the result lose did not open, back to the title"));
    EXPECT_FALSE(log.contains("the revive offer")) << "no offer without a video";
    EXPECT_TRUE(NormalGameMode::UserData.gridData.empty()) << "the stored game is cleared";
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("GridData", "x"), "");
    EXPECT_EQ(NormalGameMode::UserData.enterGameBattleCount, 3);
    EXPECT_EQ(NormalGameMode::UserData.gameCounterOneDay, 1);
    EXPECT_EQ(NormalGameMode::UserData.breakHistoryScoreGameCount, 1);
    bool levelInfo = false;
    for (const engine::JavaCall& call : java.callsTo("trackEvent"))
        levelInfo = levelInfo || call.args[0].asString() == "levelInfo";
    EXPECT_TRUE(levelInfo);
}

TEST_F(EndlessGame, TheSameSeedPlaysTheSameGameTwice) {
    const PlayedGame first = playSeeded(21);
    ASSERT_TRUE(first.over) << "no piece fits after " << first.moves.size() << " moves: the game is over";
    ASSERT_GT(first.moves.size(), 3u);
    ASSERT_LT(first.moves.size(), static_cast<size_t>(kMaxMoves));
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(NormalGameMode::UserData.historyScore[4], first.score) << "the first game's score is the best";

    const PlayedGame again = playSeeded(21);
    EXPECT_EQ(again.popUpAtStart, "") << "the first game's result went with its scene";
    EXPECT_TRUE(again.over);
    EXPECT_EQ(again.moves, first.moves);
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.result, first.result);

    // Another seed deals other pieces, so the seed is what made them equal.
    const PlayedGame other = playSeeded(22);
    EXPECT_TRUE(other.over);
    EXPECT_NE(other.moves, first.moves);
}

}  // namespace
