#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/VantaSDK.h"
#include "jvm/JvmTest.h"

namespace jvmtest {
namespace {

// A placement with a letter outside ASCII, an emoji and an unpaired
// surrogate, as Java may hand it over, and the UTF-8 the game gets.
const std::u16string kPlacement = u"p\u00e4sslevel \U0001F600 \xD83D";
const std::string kPlacementUtf8 = "p\xC3\xA4sslevel \xF0\x9F\x98\x80 \xEF\xBF\xBD";

class JvmNatives : public JvmTest {
protected:
    // Fills every callback slot with a recorder of what it receives and of
    // the thread it runs on.
    void recordSlots() {
        auto note = [this](std::string line) {
            seen.push_back(std::move(line));
            threads.push_back(std::this_thread::get_id());
        };
        VantaSDK::onRewardAdResultCallback = [note](bool success, int id) {
            note("reward " + std::to_string(success) + " " + std::to_string(id));
        };
        VantaSDK::onLoginCallback = [note](bool success) { note("login " + std::to_string(success)); };
        VantaSDK::onSNSCallback = [note](int type, bool success, int extra) {
            note("sns " + std::to_string(type) + " " + std::to_string(success) + " " + std::to_string(extra));
        };
        VantaSDK::onAdshowdCallback = [note](int kind, const std::string& placement) {
            note("shown " + std::to_string(kind) + " " + placement);
        };
        VantaSDK::onAdClosedCallback = [note](int kind, const std::string& placement) {
            note("closed " + std::to_string(kind) + " " + placement);
        };
    }
    // What one round of Vanta.sendResults gives the slots.
    static std::vector<std::string> resultsOfRound(int round) {
        const std::string r = std::to_string(round);
        return {"reward " + std::to_string(round % 2) + " " + r,
                "login 1",
                "sns 1 1 " + r,
                "sns 2 0 " + r,
                "shown " + r + " " + kPlacementUtf8,
                "closed " + r + " " + kPlacementUtf8};
    }
    void expectAllOnTheEngineThread() {
        for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    }

    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
};

TEST_F(JvmNatives, ResultsFromTheJavaThreadReachTheSlotsAtTheNextFrame) {
    ASSERT_EQ(java->sendResults(1, kPlacement, false), "") << "the VM found every native";
    // The slots are looked up when the frame runs the queued results.
    recordSlots();
    EXPECT_TRUE(seen.empty()) << "results wait for the engine thread";
    runFrame();
    EXPECT_EQ(seen, resultsOfRound(1));
    expectAllOnTheEngineThread();
    runFrame();
    EXPECT_EQ(seen.size(), resultsOfRound(1).size()) << "each result arrives once";
}

TEST_F(JvmNatives, ResultsFromASecondJavaThreadRunOnTheEngineThread) {
    recordSlots();
    ASSERT_EQ(java->sendResults(2, kPlacement, true), "");
    ASSERT_EQ(java->sendResults(3, kPlacement, true), "");
    EXPECT_TRUE(seen.empty());
    runFrame();
    std::vector<std::string> expected = resultsOfRound(2);
    for (const auto& line : resultsOfRound(3)) expected.push_back(line);
    EXPECT_EQ(seen, expected);
    expectAllOnTheEngineThread();
}

TEST_F(JvmNatives, ResultsWithoutASlotAreDropped) {
    ASSERT_EQ(java->sendResults(1, kPlacement, true), "");
    runFrame();
    recordSlots();
    runFrame();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace jvmtest
