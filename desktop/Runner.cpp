#include "desktop/Runner.h"

#include <cstdio>
#include <string>

#include "desktop/AssetFolderCheck.h"
#include "desktop/FrameShots.h"
#include "desktop/ScreenSummary.h"
#include "desktop/ScriptedJavaSide.h"
#include "desktop/preview/PreviewRegistry.h"
#include "desktop/preview/PreviewScene.h"
#include "engine/base/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "foundation/SDKConfig.h"
#include "screens/PreloadScene.h"

#ifndef BLOCKPUZZLE_DEFAULT_ASSETS
#define BLOCKPUZZLE_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {
constexpr float kFrameTime = 1.f / 60.f;
}

int runGame(const RunnerOptions& options, const std::function<void()>& startEntry) {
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
    // A missing or unusable asset folder would only give a black scene.
    const std::string assets = options.assetsDir.empty() ? std::string(BLOCKPUZZLE_DEFAULT_ASSETS) : options.assetsDir;
    if (std::string problem = assetFolderProblem(assets); !problem.empty()) {
        engine::log("%s", problem.c_str());
        engine::setLogSink(nullptr);
        return 2;
    }
    // --preview KIND:NAME: an unknown kind is refused before anything starts; the name is
    // looked up once the loading steps have loaded the pack.
    const PreviewRegistry::Kind* previewKind = nullptr;
    std::string previewName, previewError;
    if (!options.preview.empty()) {
        std::string kind;
        splitPreviewSpec(options.preview, kind, previewName);
        previewKind = PreviewRegistry::getInstance().find(kind);
        if (!previewKind) {
            std::fprintf(stderr, "blockpuzzle: unknown preview kind '%s'; the kinds are:\n%s", kind.c_str(),
                         PreviewRegistry::getInstance().describe().c_str());
            engine::setLogSink(nullptr);
            return 2;
        }
        orvel::PreloadScene::setSceneAfterLoading([&]() -> engine::Scene* {
            PreviewScene* scene = PreviewScene::create();
            if (!scene) {
                previewError = "the preview scene could not be made";
                return nullptr;
            }
            previewError = scene->show(*previewKind, previewName);
            return previewError.empty() ? scene : nullptr;
        });
    }
    FrameShots shots;
    for (const ShotRequest& shot : options.shots) shots.add(shot.frame, shot.file);

    // The app's Java side, scripted; it stays installed while the game runs.
    auto java = installScriptedJavaSide(options);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assets);
    files->setWritablePath(options.dataDir);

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
        shots.beforeFrame(frames);
        director->mainLoop(kFrameTime);
        shots.afterFrame(frames);
        ++frames;
        if (!previewError.empty()) {
            std::fprintf(stderr, "blockpuzzle: cannot preview %s: %s\n", options.preview.c_str(), previewError.c_str());
            status = 1;
        }
    }
    std::printf("blockpuzzle: ran %ld frames\n", frames);
    std::printf("blockpuzzle: on screen: %s\n", describeScreen().c_str());
    std::fflush(stdout);
    if (!shots.finish(frames) && status == 0) status = 1;
    orvel::PreloadScene::setSceneAfterLoading(nullptr);

    // At exit: pending settings reach the file, transfers stop.
    engine::UserDefault::destroyInstance();
    engine::HttpClient::destroyInstance();
    engine::setLogSink(nullptr);
    return status;
}

}  // namespace desktop
