#include "desktop/Runner.h"

#include <cstdio>
#include <string>

#include "desktop/ScriptedJavaSide.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "foundation/SDKConfig.h"

namespace desktop {

namespace {
constexpr float kFrameTime = 1.f / 60.f;
}

int runGame(const RunnerOptions& options) {
    // The engine log goes to stdout, one line per message.
    engine::setLogSink([](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });

    if (!SDKConfig::setRankServerUrl(options.rankServer)) {
        std::fprintf(stderr, "blockpuzzle: --rank-server needs an http:// or https:// address\n");
        engine::setLogSink(nullptr);
        return 2;
    }
    // The app's Java side, scripted; it stays installed while the game runs.
    auto java = installScriptedJavaSide(options);

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createWithRect(
        "blockpuzzle", engine::Rect(0, 0, float(options.frameWidth), float(options.frameHeight)));
    view->setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FIXED_WIDTH);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrameTime);

    long frames = 0;
    while ((options.frames < 0 || frames < options.frames) && !director->isEnded()) {
        director->mainLoop(kFrameTime);
        ++frames;
    }
    std::printf("blockpuzzle: ran %ld frames\n", frames);
    std::fflush(stdout);
    engine::setLogSink(nullptr);
    return 0;
}

}  // namespace desktop
