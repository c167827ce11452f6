/*
 * Gives drawing tests a running scene, in-memory PNG assets and short ways to the renderer and
 * texture cache, both taken from the director singleton.
 */
#pragma once
// A director with a running scene and in-memory assets, for tests of drawing nodes.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { scene = harness.runScene(); }

    void addPng(const std::string& path, int w, int h, testsupport::Rgba colour = {255, 255, 255, 255}) {
        const auto png = testsupport::encodePng(testsupport::solidPixels(w, h, colour), w, h);
        assets.add(path, std::string(png.begin(), png.end()));
    }
    engine::Renderer* renderer() const { return engine::Director::getInstance()->getRenderer(); }
    engine::TextureCache* textures() const { return engine::Director::getInstance()->getTextureCache(); }

    // Declared before the assets, so it is built first and torn down last, after they are gone.
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    // Null until SetUp has run, so a derived constructor cannot use it.
    engine::Scene* scene = nullptr;
};
