#pragma once
// Each test of this folder starts with a fresh director (720 x 1280), the
// framework's design size at 720 x 1280, a running scene, the images below
// in an in-memory asset root, and the framework's default control creators.
// A test describes one control (form "f", element "e") with its layout
// record and parameter values; build() loads them into the form system and
// creates the control through its type's creator.
//
// Images: "bar.png" 200 x 20 and "ring.png" 100 x 80 (files), sprite frames
// "img/bar_frame.png" (100 x 10 of "sheet.png", a 256 x 64 page) and
// "img/nothing.png" (no size). UI animations: 0 "ui_common" (no files), 1
// "ui_bar", a skeleton with the one action 0 "idle".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "engine/base/Rect.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"

namespace bars_test {

using ControlValue = datawriter::UIControlWriter::Value;

// The layout values of the control's record that the widgets read.
struct Layout {
    engine::Rect rect{160, 1120, 400, 24};  // editor units: centre (360, 148) in engine space
    int z = 3;
    int hidden = 0;
    int aniFile = -1;
    int aniAction = -1;
    int aniFrame = -1;
};

// The progress bar's parameters 0 to 17 (15 and 16 unused).
struct BarParameters {
    int anchorType = 0;
    int enterAction = -1;
    int outAction = -1;
    std::string image = "bar.png";
    int percent = 0;
    unsigned colour = 0xFFFFFFFF;
    int direction = 0;
    int x = 0;
    int y = 0;
    int track = 0;
    std::string trackImage = "bar.png";
    unsigned trackColour = 0xFFFFFFFF;
    int easeFrames = 0;
    int aniPlayerZ = 0;
    int timerMode = 0;
    int imageKind = 0;

    std::vector<ControlValue> values() const;
};

// The slider's parameters 0 to 8.
struct SliderParameters {
    int anchorType = 0;
    int enterAction = -1;
    int outAction = -1;
    std::string bar = "bar.png";
    unsigned barColour = 0xFFFFFFFF;
    std::string progress = "bar.png";
    std::string ball = "ring.png";
    int percent = 0;
    int maximum = 100;

    std::vector<ControlValue> values() const;
};

class BarsTest : public ::testing::Test {
protected:
    BarsTest();
    ~BarsTest() override;

    // Loads the record and the definition and builds the control; null when
    // its creator gives none.
    kx::UIBase* build(int type, const std::vector<ControlValue>& values, const Layout& layout = {});
    template <class T>
    T* build(const BarParameters& p, const Layout& layout = {}) {
        return dynamic_cast<T*>(build(kx::UIControlType_ProgressBar, p.values(), layout));
    }
    template <class T>
    T* build(const SliderParameters& p, const Layout& layout = {}) {
        return dynamic_cast<T*>(build(kx::UIControlType_Slider, p.values(), layout));
    }
    // Adds the node to the running scene (so its updates and actions run).
    void show(engine::Node* node) { scene->addChild(node); }

    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    engine::Scene* scene = nullptr;
    kx::UIManager* ui;
};

}  // namespace bars_test
