// `--preview spine:SKELETON:ANIMATION[:SLOT]` over the built sample pack: the skeleton plays at
// the design centre with a square on the slot, and names that are not in the pack end the run
// with an error.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "support/TempDir.h"

namespace {

class SpinePreviewTest : public ::testing::Test {
protected:
    desktop::RunnerOptions launch(long frames, const std::string& preview) const {
        desktop::RunnerOptions o;
        o.assetsDir = TEST_BINARY_DIR "/assets";
        o.dataDir = dir.file("data");
        o.frames = frames;
        o.preview = preview;
        return o;
    }
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        engine::Director::getInstance()->reset();
    }
    static engine::Image* load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* img = new engine::Image();
        if (img->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), std::ptrdiff_t(bytes.size())))
            return img;
        img->release();
        return nullptr;
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(SpinePreviewTest, TheSkeletonPlaysAtTheDesignCentreWithASquareOnItsSlot) {
    auto o = launch(60, "spine:loading:loading:badge");
    o.shots = {{59, dir.file("loading.png")}};
    ASSERT_EQ(desktop::runGame(o), 0);
    engine::Image* img = load(dir.file("loading.png"));
    ASSERT_NE(img, nullptr);
    // The white square hung on "badge" covers the centre.
    const auto centre = img->getPixel(360, 640);
    EXPECT_GT(centre.r + centre.g + centre.b, 700);
    // The blue ring of radius 80 around it (the turning hand covers one side at most).
    int blue = 0;
    for (auto [x, y] : {std::pair{360 + 60, 640}, {360 - 60, 640}, {360, 640 + 60}, {360, 640 - 60}}) {
        const auto p = img->getPixel(x, y);
        blue += p.b > 150 && p.r < 100;
    }
    EXPECT_GE(blue, 2);
    // The backdrop beyond it.
    const auto outside = img->getPixel(360 + 100, 640);
    EXPECT_EQ(outside.r, 48);
    img->release();
}

TEST_F(SpinePreviewTest, NamesNotInThePackEndTheRunWithAnError) {
    for (const char* preview : {"spine:nobody:loading", "spine:loading:run", "spine:loading:loading:nowhere",
                                "spine:loading", "spine:"}) {
        SCOPED_TRACE(preview);
        EXPECT_EQ(desktop::runGame(launch(30, preview)), 1);
        engine::FileUtils::destroyInstance();
        engine::Director::getInstance()->reset();
    }
}
