#pragma once
// Each test of this folder starts with a fresh director and a running scene,
// the framework's design size at 854 x 480, and an in-memory asset root
// with fonts and languages:
// - "fonts/score.fnt" (and "fonts/score_fr.fnt"): digits, '+', '-' and a
//   space, size 32, every glyph 20 wide with an advance of 20, lines 36 high;
// - "fonts/a.ttf" (French: "fonts/fr.ttf"): a TrueType font file;
// - "sounds/roll.mp3": a roll sound;
// - languages "en" (base) and "fr", the key "hello" being "bonjour" in French.
// Controls are described with `control` and built from the form system's
// tables after `load`.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Rect.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace labels_test {

using Value = datawriter::UIControlWriter::Value;
// Parameter values by position; positions left out take the type's default.
using Params = std::map<int, Value>;

// Default parameters of the three text controls (every switch off, white,
// size 20, the fonts above, no roll).
std::vector<Value> ttfDefaults();
std::vector<Value> fntDefaults();
std::vector<Value> richDefaults();

class LabelTest : public ::testing::Test {
protected:
    LabelTest();
    ~LabelTest() override;

    // An element of form "f" with the rectangle (editor units) and control
    // type; `params` override the type's defaults.
    void control(const std::string& name, int type, const engine::Rect& rect, const Params& params = {},
                 int hidden = 0, int z = 1);
    // Loads the described controls into the form system.
    void load();
    // The definition of a loaded control of form "f".
    const kx::UISourceControlData& definition(const std::string& name) const;
    // Adds a node to the running scene.
    void show(engine::Node* node);

    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness{854, 480, 854, 480};
    testsupport::LogCapture log;
    kx::UIManager* ui;
    engine::Scene* scene = nullptr;

private:
    datawriter::UIFormWriter _forms;
    datawriter::UIControlWriter _controls;
    engine::Size _savedDesign;
};

}  // namespace labels_test
