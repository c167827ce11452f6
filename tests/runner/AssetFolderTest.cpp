/*
 * Runs the desktop runner on several asset folders and checks its exit status and printed text. A
 * temporary folder holds a missing name, a plain file, an empty folder, a link to itself and a
 * link to a usable folder. Engine singletons keep state between runs, so each pass resets the
 * director first and clears the user defaults path and file utilities afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "support/TempDir.h"

namespace {

// An application that launches at once: the asset folder is what the runs
// check, and an application an earlier test launched would refuse a second
// launch.
class PlainApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A launch whose asset folder cannot serve says so and fails, before the game starts.
TEST(AssetFolderTest, AnUnusableAssetFolderEndsTheRunWithItsReason) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("file", "not a folder"));
    ASSERT_TRUE(dir.write("ok/startupConfig.json", "{}"));
    ASSERT_EQ(::mkdir(dir.file("empty").c_str(), 0700), 0);
    // A link to itself cannot be resolved, so it has to be reported as not found, like a missing
    // folder.
    ASSERT_EQ(::symlink(dir.file("loop").c_str(), dir.file("loop").c_str()), 0);
    // ok holds a file and so is not empty; a link to such a folder must work like the folder
    // itself.
    ASSERT_EQ(::symlink(dir.file("ok").c_str(), dir.file("link").c_str()), 0);
    struct Case {
        std::string folder;
        std::string line;  // "" = the run goes ahead
    };
    const Case cases[] = {
        {dir.file("missing"), "asset folder " + dir.file("missing") + " not found"},
        {dir.file("file"), "asset folder " + dir.file("file") + " is not a folder"},
        {dir.file("empty"), "asset folder " + dir.file("empty") + " is empty"},
        {dir.file("loop"), "asset folder " + dir.file("loop") + " not found"},
        {dir.file("link"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        engine::Director::getInstance()->reset();
        PlainApp app;
        desktop::RunnerOptions o;
        o.assetsDir = c.folder;
        o.dataDir = dir.file("data");
        // Two frames are enough to show that the run started, and they make the good case end by
        // itself.
        o.frames = 2;
        testing::internal::CaptureStdout();
        const int status = desktop::runGame(o, [] {});
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.line.empty()) {
            EXPECT_EQ(status, 0) << out;
            EXPECT_EQ(out.find("asset folder"), std::string::npos) << out;
        } else {
            EXPECT_NE(status, 0);
            EXPECT_NE(out.find(c.line), std::string::npos) << out;
            // A failed launch must not have reached the frame loop, whose summary contains this
            // word.
            EXPECT_EQ(out.find("ran "), std::string::npos) << "frames ran: " << out;
        }
        engine::UserDefault::setFilePath("");
        engine::FileUtils::destroyInstance();
    }
    engine::Director::getInstance()->reset();
}

}  // namespace
