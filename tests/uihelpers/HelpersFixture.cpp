#include "uihelpers/HelpersFixture.h"

#include <cmath>

#include "datawriter/ActionDataWriter.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "support/PngWriter.h"

namespace helpers_test {

namespace {

void loadActionsOnce() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    using W = datawriter::ActionDataWriter;
    W w;
    w.types = {{"delay", {W::Fixed}}};
    w.entries.resize(GuideMaskLayer::kFingerActionId);
    w.entries.push_back({std::nullopt, W::Node{0, {W::Param::number(10.0)}, {}, {}}});
    auto* actions = kx::SingletonT<kx::VantaActionDataManager>::getInstance();
    actions->registActionCreaterFunc(0, [actions](const kx::ActionData& node, const auto&) {
        return engine::DelayTime::create(actions->getFloatDataByFindIndex(node.getIndex(0)));
    });
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    actions->init(s);
}

}  // namespace

HelpersTest::HelpersTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    loadActionsOnce();
    const auto page = testsupport::encodePng(testsupport::solidPixels(128, 64, {200, 200, 200, 255}), 128, 64);
    assets.add("page.png", std::string(page.begin(), page.end()));
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFrame(engine::SpriteFrame::create("page.png", engine::Rect(0, 0, 64, 64)),
                           GuideMaskLayer::kStencilFrame);
    frames->addSpriteFrame(engine::SpriteFrame::create("page.png", engine::Rect(64, 0, 48, 64)),
                           GuideMaskLayer::kFingerFrame);
    scene = harness.runScene();
    ui->initUISystem(scene);
}

HelpersTest::~HelpersTest() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrameByName(GuideMaskLayer::kStencilFrame);
    frames->removeSpriteFrameByName(GuideMaskLayer::kFingerFrame);
    ui->clearSceneState();
}

void HelpersTest::stepUntil(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / testsupport::DirectorHarness::kFrame));
    while (framesStepped < frames) {
        harness.step();
        ++framesStepped;
    }
}

}  // namespace helpers_test
