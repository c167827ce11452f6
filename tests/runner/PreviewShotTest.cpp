/*
 * Launches the whole game in-process through runGame, with a preview or a list of screenshots,
 * then reads the written images back and checks pixels, exit statuses and the files left behind.
 * Each fixture test keeps the game's data and its shots in one temporary folder, while the assets
 * come from the build directory. The last test launches nothing: it works directly on the
 * process-wide preview registry and on the function that splits a preview spec.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "support/TempDir.h"

namespace {

// A launch of the game over the built sample pack with a writable folder of the test's own.
class PreviewShotTest : public ::testing::Test {
protected:
    desktop::RunnerOptions launch(long frames) const {
        desktop::RunnerOptions o;
        o.assetsDir = TEST_BINARY_DIR "/assets";
        o.dataDir = dir.file("data");
        o.frames = frames;
        return o;
    }
    // Both singletons outlive runGame, so what one launch set up in them would otherwise carry
    // over into the next test.
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        engine::Director::getInstance()->reset();
    }
    // Read as bytes: the launched game's file indirection is still on.
    static engine::Image* load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The caller owns the returned image and must release() it. When decoding fails the
        // reference is dropped here and the caller gets null. A file that cannot be opened reads
        // as zero bytes, with no error of its own.
        auto* img = new engine::Image();
        if (img->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), std::ptrdiff_t(bytes.size())))
            return img;
        img->release();
        return nullptr;
    }
    testsupport::TempDir dir;
};

TEST_F(PreviewShotTest, SpritePreviewShowsTheFrameAtTheDesignCentre) {
    auto o = launch(12);
    o.preview = "sprite:img/blue.png";
    o.shots = {{11, dir.file("blue.png")}};
    ASSERT_EQ(desktop::runGame(o), 0);
    engine::Image* img = load(dir.file("blue.png"));
    ASSERT_NE(img, nullptr);
    // launch() sets no frame size, so the image has the default 720 x 1280 and its centre is at
    // (360, 640).
    EXPECT_EQ(img->getWidth(), 720);
    EXPECT_EQ(img->getHeight(), 1280);
    const auto centre = img->getPixel(360, 640);
    EXPECT_GT(centre.b, 150);
    EXPECT_LT(centre.r, 120);
    EXPECT_EQ(centre.a, 255);
    // The backdrop around it.
    const auto corner = img->getPixel(5, 5);
    EXPECT_EQ(corner.r, 48);
    EXPECT_EQ(corner.g, 48);
    EXPECT_EQ(corner.b, 48);
    img->release();
}

TEST_F(PreviewShotTest, TheLoadingSceneShotShowsItsBlackLayer) {
    auto o = launch(3);
    o.shots = {{2, dir.file("first.png")}};
    ASSERT_EQ(desktop::runGame(o), 0);
    engine::Image* img = load(dir.file("first.png"));
    ASSERT_NE(img, nullptr);
    // Two opposite corners and the centre; 719 and 1279 are the last valid indexes.
    for (auto [x, y] : {std::pair{0, 0}, {719, 1279}, {360, 640}}) {
        const auto p = img->getPixel(x, y);
        EXPECT_EQ(p.r + p.g + p.b, 0);
        EXPECT_EQ(p.a, 255);
    }
    img->release();
}

TEST_F(PreviewShotTest, UnknownKindOrNameExitsNonZero) {
    auto o = launch(12);
    // The two failures have different statuses: 2 for a kind nobody registered, 1 for a known kind
    // whose name cannot be shown.
    o.preview = "bogus:thing";
    EXPECT_EQ(desktop::runGame(o), 2);
    o.preview = "sprite:no/such/frame.png";
    EXPECT_EQ(desktop::runGame(o), 1);
}

TEST_F(PreviewShotTest, ShotsThatCannotBeWrittenFailTheRunWithoutAPartialFile) {
    auto o = launch(3);
    // One shot goes to a folder that does not exist, one is good, and one asks for frame 50 of a
    // 3-frame run. The first failure must not stop the second shot from being taken.
    o.shots = {{1, dir.file("missing/folder/a.png")}, {2, dir.file("ok.png")}, {50, dir.file("late.png")}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::runGame(o), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(dir.file("missing/folder/a.png")), std::string::npos) << err;
    EXPECT_NE(err.find("late.png"), std::string::npos) << err;
    // The good one is still written, and nothing half-written is left beside any of them.
    EXPECT_TRUE(std::filesystem::exists(dir.file("ok.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("late.png")));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

TEST(PreviewRegistry, KindsAreAddedOnceAndListed) {
    auto& registry = desktop::PreviewRegistry::getInstance();
    ASSERT_NE(registry.find("sprite"), nullptr);
    auto make = [](const desktop::PreviewContext&) { return desktop::Preview::of(engine::LayerColor::create()); };
    EXPECT_TRUE(registry.add("testkind", "NAME: a test thing", make));
    EXPECT_FALSE(registry.add("testkind", "again", make));
    EXPECT_FALSE(registry.add("", "empty", make));
    // A spec is cut at its first colon, so "a:b:x" would look up the kind "a" and never reach one
    // called "a:b".
    EXPECT_FALSE(registry.add("a:b", "colon", make));
    EXPECT_NE(registry.describe().find("testkind:NAME"), std::string::npos);
    registry.remove("testkind");
    EXPECT_EQ(registry.find("testkind"), nullptr);

    std::string kind, name;
    // The name may hold colons of its own; an empty kind or a spec without a colon is refused.
    EXPECT_TRUE(desktop::splitPreviewSpec("form:shop:main", kind, name));
    EXPECT_EQ(kind, "form");
    EXPECT_EQ(name, "shop:main");
    EXPECT_FALSE(desktop::splitPreviewSpec(":x", kind, name));
    EXPECT_FALSE(desktop::splitPreviewSpec("sprite", kind, name));
}

}  // namespace
