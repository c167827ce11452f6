#pragma once
// The game launched the way the runner launches it, over the build's sample
// pack: the pack as the asset root, a settings folder of its own holding the
// runner's settings with the endless tutorial done, the runner's scripted
// Java side, the log dropped (a phone's log costs nothing like a terminal);
// then the native start entry, the application's launch and 1/60 s frames
// until the title scene has drawn its first frame; and from the title into a
// fresh endless game. Header-only: each benchmark is one program.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/RunnerOptions.h"
#include "desktop/ScreenInput.h"
#include "desktop/ScriptedJavaSide.h"
#include "engine/base/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/render/NodeGrid.h"
#include "engine/text/GlyphAtlas.h"
#include "foundation/CommonTools.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/CoverScene.h"
#include "screens/GameScene.h"
#include "screens/UIFormGame.h"

namespace packlaunch {

constexpr float kFrame = 1.f / 60.f;

// A finger on the screen at a point of GL space.
inline void touch(desktop::ScreenInput::Phase phase, const engine::Vec2& at, intptr_t finger) {
    desktop::ScreenInput::touch(phase, desktop::ScreenInput::toScreen(at), finger);
}
// The loading scene takes a frame per step; far more means the launch is stuck.
constexpr int kMaxFramesToTitle = 120;

// A new folder under the system's temporary folder holding a copy of the
// runner's tutorial_done settings; the path ends with '/'.
inline std::string freshSettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    std::filesystem::copy_file(BENCH_SOURCE_DIR "/tests/runner/settings/tutorial_done/UserDefault.json",
                               pattern + "/UserDefault.json");
    return pattern + "/";
}

class LaunchedGame {
public:
    // Everything the platform has in place before the start entry runs.
    explicit LaunchedGame(const std::string& settingsFolder) {
        engine::setLogSink([](const std::string&) {});
        _java = desktop::installScriptedJavaSide(desktop::RunnerOptions{});
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(BENCH_ASSET_PACK_DIR);
        files->setWritablePath(settingsFolder);
        engine::GlyphAtlas::setSystemFontFile("fonts/DejaVuSansMono.ttf");
    }
    ~LaunchedGame() { engine::setLogSink(nullptr); }
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    // From the native start entry to the end of the first frame that drew
    // the title scene: the frames run, or 0 when the title never came.
    int startToTitle() {
        engine_android_app_init();
        engine::Application* app = engine::Application::getInstance();
        if (!app) return 0;
        app->initGLContextAttrs();
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280)));
        director->setAnimationInterval(kFrame);
        if (app->run() != 0) return 0;
        for (int frames = 1; frames <= kMaxFramesToTitle; ++frames) {
            director->mainLoop(kFrame);
            if (dynamic_cast<orvel::CoverScene*>(director->getRunningScene())) return frames;
        }
        return 0;
    }

    // The title's play button, without its fade, into a fresh endless game
    // (no best-score tip over the board); the play layer once `frames`
    // frames have run, or null.
    GameLayer* enterEndlessGame(int frames) {
        uiData::CurrentGameMode = 0;
        uiData::CurrentIntoGameFrom = 3;
        uiData::CurrentIntoGameState = 1;
        CommonTools::replaceScene(GameStateId::Game, 0.f);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
        engine::Node* layer = kx::SingletonT<kx::UIManager>::getInstance()->getMainFormLayer();
        auto* display = layer ? dynamic_cast<UIFormGame*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
        return display ? display->getGameLayer() : nullptr;
    }

private:
    std::unique_ptr<desktop::ScriptedJavaSide> _java;
};

}  // namespace packlaunch
