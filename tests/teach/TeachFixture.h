#pragma once
// Each test starts with a fresh director, a running scene with the form
// system's layers, the step types registered, the sprite frame "spot.png"
// (64 x 64) and game action 0 (a 0.1 s delay; no other id runs anything).
// A probe listener under the tutorial layer counts the touches that reach
// the screen. Tutorials are appended to the tutorial data, so each test
// runs them by the index load() gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/TeachDataWriter.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/TeachManager.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UITeachLayerBase.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"

namespace teach_test {

using Writer = datawriter::TeachDataWriter;
using Value = Writer::Value;

constexpr int kDelayAction = 0;  // 0.1 s
constexpr int kMissingAction = 99;
constexpr const char* kSpot = "spot.png";

// The parameter kinds of the five step types, as the editor writes them.
std::vector<Writer::StepType> stepTypes();

// A Tap step on `target` (view coordinates) with the spotlight and a tip;
// the other values as below unless changed by the caller.
struct TapStep {
    engine::Rect target{100, 200, 200, 100};
    int acceptAfter = 0;   // P11
    int completeAt = 0;    // P12
    int passThrough = 0;   // P23
    int spotExit = -1;     // P6
    int tipExit = -1;      // P22
    std::string tipBackground;
    Writer::Step build() const;
};

struct DragStep {
    engine::Rect source{100, 1000, 100, 100};
    engine::Rect target{300, 300, 300, 300};
    int onReleaseOnly = 0;  // P0
    int lockOutside = 0;    // P1
    int countAfter = 0;     // P19
    Writer::Step build() const;
};

Writer::Step waitStep(int frames, int showAction = -1, int afterAction = -1);
Writer::Step dimStep(int type, int action);

class TeachTest : public ::testing::Test {
protected:
    explicit TeachTest(float frameWidth = 720.f, float frameHeight = 1280.f);
    ~TeachTest() override;

    // Appends the tutorials; the index of the first.
    int load(const std::vector<std::vector<Writer::Step>>& teaches);
    // GL point of a view point.
    static engine::Vec2 gl(const engine::Vec2& view);
    void tap(const engine::Vec2& view);

    kx::UITeachLayerBase* layer() const { return teach->getTeachLayer(); }

    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    engine::Scene* scene = nullptr;
    kx::UIManager* ui;
    kx::TeachManager* teach;
    // Touches that reached the probe under the layer, and where (view).
    int probeTouches = 0;
    engine::Vec2 probeAt;
    engine::Size savedDesign;
};

}  // namespace teach_test
