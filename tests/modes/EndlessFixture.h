#pragma once
// The endless mode on the recording play layer: a fresh director and scene
// with the form system's UI root, a captured log, a fake clock, an empty
// settings store and endless record, the sample pack's piece shapes, one
// endless pool, the cells' skeletons and "combo" with its 1 s "no_move",
// and a scripted Java side (a rewarded video ready while
// `rewardReady`, every call recorded).
//
// The mode is a RecordingEndlessMode: the endless display's label and
// button steps and the three popups of the end of a game are recorded in a
// journal that outlives the mode (the popups "open" while `popupsOpen`).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "jni/InProcessJava.h"
#include "modes/NormalGameMode.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/InputInjector.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/PlayLayerFixtures.h"
#include "support/TempSettingsFile.h"

namespace endless_test {

// What the mode did on its screens, in order: "score 12", "history 4",
// "initHistory", "challenge 1 0 1000", "continue 950", "lose 950",
// "dailyTips".
struct ScreenJournal {
    std::vector<std::string> steps;
    bool popupsOpen = true;
    bool loseShowsEffect = false;
    // The controls the display has ("bt3", "or8"), made on first ask.
    bool hasControls = true;
    int count(const std::string& prefix) const;
    std::string last(const std::string& prefix) const;
};

class RecordingEndlessMode : public NormalGameMode {
public:
    explicit RecordingEndlessMode(std::shared_ptr<ScreenJournal> journal) : _journal(std::move(journal)) {}
    ~RecordingEndlessMode() override;

protected:
    void displayScore(int score, bool animate) override;
    void displayHistoryScore(int period, bool animate) override;
    void displayInitHistoryScore() override;
    void displayChallengeButton(bool open, bool redDot, int requiredScore) override;
    engine::Node* displayControl(const std::string& name) override;
    bool openContinueOffer(int score) override;
    bool openLoseForm(int score, const orvel::HistoryScoreInfo& record, bool* showsEffect) override;
    bool openDailyTips() override;

private:
    std::shared_ptr<ScreenJournal> _journal;
    std::vector<engine::Node*> _controls;
};

class EndlessTest : public ::testing::Test {
protected:
    EndlessTest();
    ~EndlessTest() override;

    // Runs the display with a RecordingEndlessMode (the game as
    // uiData::CurrentIntoGameState says) and steps one frame.
    void run();
    // The board from text (see testsupport::boardFromText).
    void setBoard(const std::string& text);
    // The piece of that type into the slot, red.
    void deal(int slot, int type);
    // Drags the slot's piece so that its first block comes to rest over
    // cell (x, y); `firstBlock`: where that block stands from the piece's
    // centre. Steps two frames.
    void dragTo(int slot, int x, int y, engine::Vec2 firstBlock = engine::Vec2::ZERO);
    static engine::Vec2 slotAt(int i);
    static engine::Vec2 cellAt(int x, int y);

    // The analytics events sent, as "event|detail".
    std::vector<std::string> events() const;
    int javaCallCount(const std::string& method) const;
    bool played(const std::string& path) const;
    int animationCount(const std::string& name) const;

    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    testsupport::LogCapture log;
    testsupport::FakeClockScope clock;
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    std::optional<testsupport::ShapeTableScope> shapes;  // after the fresh user data
    testsupport::PlayLayerScope scope;
    testsupport::InputInjector input;
    engine::InProcessJava java;
    bool rewardReady = false;
    // Remote integer settings (0, the default, for the others).
    std::map<std::string, int> remote;
    std::shared_ptr<ScreenJournal> journal = std::make_shared<ScreenJournal>();
    engine::Scene* scene = nullptr;
    testsupport::RecordingDisplay* display = nullptr;
    GameLayer* layer = nullptr;
    RecordingEndlessMode* mode = nullptr;
};

}  // namespace endless_test
