#pragma once
// The daily-challenge mode on the test play layer: a level read from its
// JSON text, the C generator's draws scripted through the mode's one random
// source (0 once the script runs out), the generator's piece types and the
// month's daily-control row given by the test.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "board/MapCheck.h"
#include "engine/scene/Scene.h"
#include "modes/ChallengeGameMode.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/PlayLayerFixtures.h"
#include "support/TempSettingsFile.h"

namespace challengetest {

// Scripted results of the mode's rand().
std::deque<int>& rands();

class ScriptedChallengeMode : public ChallengeGameMode {
public:
    std::vector<int> generator{0, 0, 0};
    DailyControlRow row;  // the default row: no chains

protected:
    std::vector<int> generatorTypes() override { return generator; }
    DailyControlRow chainRow() override { return row; }
};

class ChallengeMode : public ::testing::Test {
protected:
    // Shapes: 0 one block; 2 two in a row; 4, 7, 9 three and four blocks.
    static constexpr const char* kShapes = R"([
      [0, 1, 0,0],
      [2, 2, 0,0, 1,0],
      [4, 3, 0,0, 1,0, 2,0],
      [7, 3, 0,0, 0,1, 1,1],
      [9, 4, 0,0, 1,0, 0,1, 1,1]
    ])";
    static constexpr int kLevel = 12;

    ChallengeMode();
    ~ChallengeMode() override;

    // Loads the level object (its id becomes kLevel), scripts the draws and
    // starts a game on the test display; fresh starts play the entry wave.
    void start(const std::string& levelObject, std::deque<int> draws, std::vector<int> generator = {0, 0, 0},
               bool fresh = false);
    ObjJewel* cell(int x, int y) const;
    // Fills the cell with a plain block of colour 1 (and the gem kind, chain level).
    void fill(int x, int y, int gem = 0, int shell = 0);
    // Full row 0 completed in column `col`, and full column 0 completed in
    // row 0 when `withColumn`; the cells are filled plain first.
    MapCheck::CheckResult rowAndColumn(int col, bool withColumn);
    std::vector<int> trayTypes() const;
    // Gems carried by the tray's blocks.
    int trayGems() const;

    testsupport::TempSettingsFile settings;
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    testsupport::ShapeTableScope shapes{kShapes};
    testsupport::MemoryAssets assets;
    testsupport::PlayLayerScope scope;
    testsupport::LogCapture log;
    engine::Size savedDesign;
    engine::Scene* scene = nullptr;
    testsupport::RecordingDisplay* display = nullptr;
    GameLayer* layer = nullptr;
    ScriptedChallengeMode* mode = nullptr;
};

}  // namespace challengetest
