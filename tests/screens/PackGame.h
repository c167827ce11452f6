#pragma once
// The game on the sample pack built into the build tree, as the phone starts it: the loading scene's
// steps with a fake clock, an empty settings store and a recording HTTP
// transport, then the play scene of the endless game. For tests of screens
// that need the pack's forms, skeletons, effects and actions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

namespace engine {
class AssetProvider;
class Node;
}  // namespace engine

namespace kx {
class UIBase;
}

namespace orvel {
class GameScene;
}

namespace screenstest {

class PackGame {
public:
    // Local noon (UTC) of that day.
    PackGame(int year, int month, int day);
    ~PackGame();
    PackGame(const PackGame&) = delete;
    PackGame& operator=(const PackGame&) = delete;

    // False when the pack did not compile.
    bool ready() const { return _ready; }
    // The loaded game on its title scene goes to the play scene of the
    // endless game and steps a frame.
    orvel::GameScene* startPlayScene();
    orvel::GameScene* playScene() const;

    // The form's element of that name, or null.
    static kx::UIBase* element(kx::UIBase* form, const std::string& name);
    // A real tap at the centre of the element's touch rectangle; the clock
    // moves on 0.2 s first so click intervals let it through, and a frame
    // is stepped after it.
    void tap(kx::UIBase* element);
    // The form's element by name (a test failure when it is missing).
    void tap(kx::UIBase* form, const std::string& name);
    // Every node of the subtree (the root included) for which `match` holds.
    static int count(engine::Node* root, const std::function<bool(engine::Node*)>& match);

    testsupport::DirectorHarness harness;
    testsupport::FakeClockScope clock;
    testsupport::TempSettingsFile settings;
    testsupport::LogCapture log;

private:
    std::shared_ptr<engine::AssetProvider> _previousAssets;
    std::vector<std::string> _previousSearchPaths;
    bool _ready = false;
};

}  // namespace screenstest
