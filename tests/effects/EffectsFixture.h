#pragma once
// Each test of this folder starts with a fresh director and scene and an
// in-memory asset root holding the fragment shader "shader/glow.fsh" (a
// uniform u_level), the vertex shader "shader/plain.vsh" and the 8 x 8 image
// "img/dot.png".

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

namespace effects_test {

inline constexpr const char* kGlowShader = "uniform float u_level;\nuniform vec4 u_tint;\nvoid main() {}\n";
inline constexpr const char* kPlainVertex = "attribute vec4 a_position;\nvoid main() {}\n";

inline std::string pngBytes(int w, int h, testsupport::Rgba colour) {
    auto png = testsupport::encodePng(testsupport::solidPixels(w, h, colour), w, h);
    return std::string(png.begin(), png.end());
}

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        assets.add("shader/glow.fsh", kGlowShader)
            .add("shader/plain.vsh", kPlainVertex)
            .add("img/dot.png", pngBytes(8, 8, {255, 255, 255, 255}));
        scene = harness.runScene();
    }

    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    engine::Scene* scene = nullptr;
};

}  // namespace effects_test
