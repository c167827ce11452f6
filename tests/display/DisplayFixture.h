#pragma once
// The endless display on the built sample pack: the loading scene's steps
// read the pack the build compiled (so the forms, controls, actions, fonts,
// sprite sheets and skeletons are the game's own and every form class is
// registered), then a play scene runs the display of a game mode with the
// minimal mode of the test support in front of the play layer. A fake clock
// drives the buttons' click intervals and the settings store starts empty.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/io/AssetProvider.h"
#include "jni/InProcessJava.h"
#include "gtest/gtest.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

class UIFormGame;
namespace kx {
class UIBase;
class UIManager;
}  // namespace kx
namespace testsupport {
class MinimalMode;
}

namespace displaytest {

// Serves the build's compiled pack as the asset root while it lives.
class BuiltPackRoot {
public:
    BuiltPackRoot();
    ~BuiltPackRoot();
    BuiltPackRoot(const BuiltPackRoot&) = delete;
    BuiltPackRoot& operator=(const BuiltPackRoot&) = delete;

private:
    std::shared_ptr<engine::AssetProvider> _previous;
    std::vector<std::string> _previousSearchPaths;
};

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest();
    ~DisplayTest() override;

    static kx::UIManager* ui();
    // A fresh play scene of the mode; the running display, or null.
    UIFormGame* runPlayScene(int mode = 0);
    UIFormGame* display() const;
    // The mode of the running play layer.
    testsupport::MinimalMode* mode() const;
    // The display's element of that name (null when it has none).
    kx::UIBase* element(const std::string& name) const;
    // A real tap on the element's centre, then one frame; the clock moves on
    // by `afterMs` first (the buttons' click intervals read it).
    void tap(kx::UIBase* element, int afterMs = 1100);
    void tapNamed(const std::string& name, int afterMs = 1100) { tap(element(name), afterMs); }
    // The back key, then one frame.
    void back();
    // Frames for that long, the fake clock moving along.
    void wait(float seconds);
    kx::UIBase* topPopUp() const;
    std::string topPopUpName() const;
    // How often the game called the app's Java method of that name.
    size_t javaCallCount(const std::string& method) const { return java.callsTo(method).size(); }

    // The app's Java side, with the banner's two methods.
    engine::InProcessJava java;
    testsupport::FakeClockScope clock;
    testsupport::TempSettingsFile settings;
    BuiltPackRoot root;
    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
};

}  // namespace displaytest
