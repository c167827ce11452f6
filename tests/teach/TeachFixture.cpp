/*
 * Builds tutorial steps as writer data and sets up the world in which tests run them. The step
 * builders pair a type number with its parameters, load() puts the steps in a file together with
 * the stepTypes() table and feeds the bytes to the tutorial data, and tests pass the index it
 * returns to the manager. The constructor changes shared singletons, so the destructor puts back
 * the design size and drops the sprite frame and the end callback; loaded tutorials are not taken
 * out.
 */
#include "teach/TeachFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/UIDefaultTeachType.h"
#include "support/InputInjector.h"
#include "support/PngWriter.h"
#include "support/DelayActions.h"

namespace teach_test {

namespace {

using R = Writer::Rect;
using Pt = Writer::Point;

R rect(const engine::Rect& r) {
    return R{static_cast<int32_t>(r.origin.x), static_cast<int32_t>(r.origin.y), static_cast<int32_t>(r.size.width),
             static_cast<int32_t>(r.size.height)};
}

}  // namespace

// A step names its type by position in this list, so the order must agree with the builders: Tap
// is 0, Drag 1, Wait 2, the two dim types 3 and 4, Unknown 5. The numbers in braces are the kinds
// of the parameters, in order.
std::vector<Writer::StepType> stepTypes() {
    return {{"Tap", {3, 6, 1, 2, 4, 8, 8, 5, 7, 8, 8, 1, 1, 6, 2, 3, 2, 7, 7, 7, 4, 8, 8, 6}},
            {"Drag", {6, 6, 3, 3, 6, 1, 4, 2, 8, 8, 2, 8, 8, 5, 6, 4, 7, 8, 8, 1, 1,
                      6, 2, 3, 2, 7, 7, 7, 4, 8, 8}},
            {"Wait", {1, 8, 8}},
            {"DimAction", {8}},
            {"DimActionNew", {8}},
            // Registered by no one.
            {"Unknown", {1}}};
}

// The 24 values match the 24 kinds of type 0 by position, so an inserted or dropped value shifts
// those after it onto wrong kinds.
Writer::Step TapStep::build() const {
    return {0,
            {rect(target), 1, 160, std::string(kSpot), 0.5, -1, spotExit, std::pair{-1, -1}, Pt{0, 0}, -1, -1,
             acceptAfter, completeAt, 1, std::string("Tap here"), R{60, 760, 600, 120}, tipBackground, Pt{4, 4},
             Pt{8, 8}, Pt{20, 10}, 1.2, -1, tipExit, passThrough}};
}

Writer::Step DragStep::build() const {
    return {1,
            {onReleaseOnly, lockOutside, rect(source), rect(target), 1, 160, 0.5, std::string(kSpot), -1, -1,
             std::string(kSpot), -1, -1, std::pair{-1, -1}, 0, 0.8, Pt{0, 0}, -1, -1, countAfter, 0, 0,
             std::string(), R{}, std::string(), Pt{}, Pt{}, Pt{}, 0.0, -1, -1}};
}

Writer::Step waitStep(int frames, int showAction, int afterAction) { return {2, {frames, showAction, afterAction}}; }

Writer::Step dimStep(int type, int action) { return {type, {action}}; }

TeachTest::TeachTest(float frameWidth, float frameHeight)
    : harness(frameWidth, frameHeight),
      ui(kx::SingletonT<kx::UIManager>::getInstance()),
      teach(kx::SingletonT<kx::TeachManager>::getInstance()) {
    testsupport::loadDelayActions({{0, 0.1}});
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    // Read before the next line overwrites it, since the configuration outlives the test.
    savedDesign = config->designSize;
    config->designSize = engine::Size(720, 1280);
    const auto page = testsupport::encodePng(testsupport::solidPixels(64, 64, {255, 255, 255, 255}), 64, 64);
    assets.add("page.png", std::string(page.begin(), page.end()));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("page.png", engine::Rect(0, 0, 64, 64)), kSpot);
    scene = harness.runScene();
    ui->initUISystem(scene);
    kx::registerUIDefaultTeachType();

    auto* probe = engine::EventListenerTouchOneByOne::create();
    probe->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        ++probeTouches;
        probeAt = touch->getLocationInView();
        return true;
    };
    // Touches go first to nodes drawn above the scene, so one swallowed by the tutorial layer does
    // not raise probeTouches.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(probe, scene);
}

TeachTest::~TeachTest() {
    teach->clear();
    // A test's callback may capture local variables, which are gone by now while the manager lives
    // on.
    teach->teachEndCallBack = nullptr;
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(kSpot);
    ui->clearSceneState();
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
}

int TeachTest::load(const std::vector<std::vector<Writer::Step>>& teaches) {
    auto* data = kx::SingletonT<kx::TeachDataManager>::getInstance();
    // Taken before init() appends: with 3 tutorials loaded, the first new one gets index 3.
    const int first = data->getTeachDataCount();
    Writer w;
    w.types = stepTypes();
    w.teaches = teaches;
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    // ASSERT_TRUE would not compile here, because it returns without a value.
    EXPECT_TRUE(data->init(s));
    return first;
}

// Flips y within the design height of 1280: view (10, 10) becomes GL (10, 1270).
engine::Vec2 TeachTest::gl(const engine::Vec2& view) { return engine::Vec2(view.x, 1280.f - view.y); }

void TeachTest::tap(const engine::Vec2& view) { testsupport::InputInjector::tap(gl(view)); }

}  // namespace teach_test
