/*
 * Builds and tears down the shared setting of the UI helper tests, and provides their clock. The
 * members, harness first, exist before the constructor body runs, which then registers action data
 * and sprite frames and finally attaches the UI root to the running scene.
 */
#include "uihelpers/HelpersFixture.h"

#include <cmath>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "support/PngWriter.h"
#include "support/DelayActions.h"

namespace helpers_test {

HelpersTest::HelpersTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    testsupport::loadDelayActions({{GuideMaskLayer::kFingerActionId, 10.0}});
    const auto page = testsupport::encodePng(testsupport::solidPixels(128, 64, {200, 200, 200, 255}), 128, 64);
    assets.add("page.png", std::string(page.begin(), page.end()));
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Both frames are cut from one 128 x 64 page: the left half and a 48-wide piece beside it.
    frames->addSpriteFrame(engine::SpriteFrame::create("page.png", engine::Rect(0, 0, 64, 64)),
                           GuideMaskLayer::kStencilFrame);
    frames->addSpriteFrame(engine::SpriteFrame::create("page.png", engine::Rect(64, 0, 48, 64)),
                           GuideMaskLayer::kFingerFrame);
    scene = harness.runScene();
    ui->initUISystem(scene);
}

HelpersTest::~HelpersTest() {
    // The frame cache and UI manager are singletons that outlive the test, so their entries are
    // cleared while the scene still exists.
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrameByName(GuideMaskLayer::kStencilFrame);
    frames->removeSpriteFrameByName(GuideMaskLayer::kFingerFrame);
    ui->clearSceneState();
}

void HelpersTest::stepUntil(float seconds) {
    // Rounding keeps a float quotient just under a whole number from losing a frame.
    const int frames = static_cast<int>(std::lround(seconds / testsupport::DirectorHarness::kFrame));
    while (framesStepped < frames) {
        harness.step();
        ++framesStepped;
    }
}

}  // namespace helpers_test
