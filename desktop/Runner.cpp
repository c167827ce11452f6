#include "desktop/Runner.h"

#include <cstdio>
#include <memory>
#include <string>

#include "desktop/AssetFolderCheck.h"
#include "desktop/FrameClock.h"
#include "desktop/ScreenSummary.h"
#include "desktop/ScriptedJavaSide.h"
#include "desktop/ScriptedSession.h"
#include "engine/base/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/text/GlyphAtlas.h"
#include "foundation/SDKConfig.h"
#include "screens/PreloadScene.h"

#ifndef BLOCKPUZZLE_DEFAULT_ASSETS
#define BLOCKPUZZLE_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {
constexpr int kFramesPerSecond = 60;
constexpr float kFrameTime = 1.f / kFramesPerSecond;
constexpr const char* kPackSystemFont = "fonts/DejaVuSansMono.ttf";
}

int runGame(const RunnerOptions& options, const std::function<void()>& startEntry) {
    // The preview, the script and the pictures of frames.
    ScriptedSession session;
    // The engine log goes to stdout, one line per message; the script looks for its lines.
    engine::setLogSink([&session](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        session.noteLog(line);
    });

    if (!SDKConfig::setRankServerUrl(options.rankServer)) {
        std::fprintf(stderr, "blockpuzzle: --rank-server needs an http:// or https:// address\n");
        engine::setLogSink(nullptr);
        return 2;
    }
    if (!SDKConfig::setLookupServerUrl(options.lookupServer)) {
        std::fprintf(stderr, "blockpuzzle: --lookup-server needs an http:// or https:// address without a query\n");
        engine::setLogSink(nullptr);
        return 2;
    }
    // A missing or unusable asset folder would only give a black scene.
    const std::string assets = options.assetsDir.empty() ? std::string(BLOCKPUZZLE_DEFAULT_ASSETS) : options.assetsDir;
    if (std::string problem = assetFolderProblem(assets); !problem.empty()) {
        engine::log("%s", problem.c_str());
        engine::setLogSink(nullptr);
        return 2;
    }
    if (int refused = session.prepare(options); refused != 0) {
        engine::setLogSink(nullptr);
        return refused;
    }

    // --frame-clock: installed before the launch, so the game never sees
    // another time; the system clock comes back at exit.
    std::unique_ptr<FrameClock> frameClock;
    if (options.frameClock) {
        const int64_t start = options.startTime >= 0 ? options.startTime * 1000000
                                                     : engine::Clock::getInstance()->nowMicroseconds();
        frameClock = std::make_unique<FrameClock>(start, kFramesPerSecond);
        engine::Clock::setInstance(frameClock.get());
    }

    // The app's Java side, scripted; it stays installed while the game runs.
    auto java = installScriptedJavaSide(options);
    // --seed: the loading steps seed the game's random numbers with it.
    orvel::PreloadScene::setRandomSeed(options.seed);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assets);
    files->setWritablePath(options.dataDir);
    // System-font labels are drawn with the pack's font.
    if (files->isFileExist(kPackSystemFont)) engine::GlyphAtlas::setSystemFontFile(kPackSystemFont);

    // As on the phone: the start entry makes the application object, which
    // is asked for its context attributes before the view exists.
    if (startEntry)
        startEntry();
    else
        engine_android_app_init();
    engine::Application* app = engine::Application::getInstance();
    if (app) app->initGLContextAttrs();

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createWithRect(
        "blockpuzzle", engine::Rect(0, 0, float(options.frameWidth), float(options.frameHeight)));
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrameTime);

    int status = 0;
    if (app && app->run() != 0) {
        engine::log("blockpuzzle: the launch failed");
        status = 1;
    }

    long frames = 0;
    while (status == 0 && (options.frames < 0 || frames < options.frames) && !director->isEnded()) {
        if (app && frames == options.backgroundAt) {
            engine::log("blockpuzzle: to the background at frame %ld", frames);
            app->enterBackground();
        }
        if (app && frames == options.foregroundAt) {
            engine::log("blockpuzzle: back to the foreground at frame %ld", frames);
            app->enterForeground();
        }
        // With the frame clock, the Java side's results come between frames, at the same frame
        // every run.
        if (frameClock) java->deliverDue();
        session.beforeFrame(frames, app);
        if (session.scriptFailed()) break;
        director->mainLoop(kFrameTime);
        session.afterFrame(frames);
        ++frames;
        if (frameClock) frameClock->advanceFrame();
        if (session.shouldStop()) break;
    }
    std::printf("blockpuzzle: ran %ld frames\n", frames);
    std::printf("blockpuzzle: on screen: %s\n", describeScreen().c_str());
    std::fflush(stdout);
    if (int outcome = session.finish(frames); outcome != 0 && status == 0) status = outcome;

    // At exit: pending settings reach the file, transfers stop.
    engine::UserDefault::destroyInstance();
    engine::HttpClient::destroyInstance();
    if (frameClock) engine::Clock::setInstance(nullptr);
    orvel::PreloadScene::setRandomSeed(std::nullopt);
    engine::setLogSink(nullptr);
    return status;
}

}  // namespace desktop
