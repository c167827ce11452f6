#pragma once
// The daily-challenge screens over the built sample pack, as the game runs
// them: each test starts the game through its loading scene with fresh
// settings (written before the loading reads them), a fake clock and a
// scripted Java side that records the ad and banner calls, then enters the
// play scene. The play layer's mode is the test support's minimal mode (the
// daily-challenge modes are not the screens' business), which deals single
// cells; a test may queue the piece types it deals.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "jni/InProcessJava.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

class UIFormBaseGame;
class UIFormChallenge;
namespace engine {
class AssetProvider;
}
namespace kx {
class UIBase;
class UIManager;
}  // namespace kx
namespace orvel {
class GameScene;
}

namespace dailytest {

// Micros of a local date at noon (the fake clock's zone is UTC).
int64_t noonOf(int year, int month, int day);

class DailyGame : public ::testing::Test {
protected:
    DailyGame();
    ~DailyGame() override;

    // Stored settings the loading reads; call before boot.
    void storeBool(const std::string& key, bool value);
    void storeString(const std::string& key, const std::string& value);
    // The loading scene's steps over the pack, ending on the title scene.
    void boot();
    // The play scene in that game mode (1 the daily challenge).
    orvel::GameScene* play(int mode);
    // boot with the challenge tutorial done, then the play scene on `level`.
    UIFormChallenge* playLevel(int level);

    // The running display, the node "game" of the main form layer.
    UIFormBaseGame* display() const;
    UIFormChallenge* challenge() const;
    kx::UIBase* element(kx::UIBase* form, const std::string& name) const;
    // The open popup of that data name; null when none.
    kx::UIBase* popUp(const std::string& name) const;
    // A tap at the element's world position, then a few frames.
    void tap(kx::UIBase* element, int framesAfter = 3);
    // Lifts the daily display's tray piece in `slot` and drops it with its
    // first block over the board cell (x, y), by touches a frame apart.
    void drop(int slot, int x, int y);
    void back(int framesAfter = 3);
    // Frames until the queued work and short actions have run.
    void settle(int frames = 40);
    // Moves the fake clock on (button click intervals read it).
    void later(double seconds);

    std::vector<std::string> javaCalls(const std::string& method) const;
    std::vector<std::string> logLines(const std::string& prefix) const;
    int countLines(const std::string& line) const;

    testsupport::DirectorHarness harness;
    testsupport::FakeClockScope clock;
    testsupport::TempSettingsFile settings;
    testsupport::LogCapture log;
    engine::InProcessJava java;
    kx::UIManager* ui;
    // The types the minimal mode deals next, shared with every layer built.
    std::shared_ptr<std::deque<int>> nextTypes = std::make_shared<std::deque<int>>();

private:
    std::shared_ptr<engine::AssetProvider> _previousAssets;
    std::vector<std::string> _previousSearchPaths;
};

}  // namespace dailytest
