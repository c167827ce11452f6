#include "foundation/AppDelegate.h"

#include <memory>

#include "android/log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "foundation/ADsLogic.h"
#include "foundation/StartupConfig.h"
#include "orvelCore/core/FileEncryptManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "screens/PreloadScene.h"

namespace {

// Owns the application object from the native start entry to process exit.
std::unique_ptr<AppDelegate>& appHolder() {
    static std::unique_ptr<AppDelegate> holder;
    return holder;
}

constexpr float kFrameInterval = 1.0f / 60.0f;

}  // namespace

// The platform's native start entry: called once per process before the
// frame loop exists. A previous application object is deleted.
extern "C" void engine_android_app_init(void) {
    __android_log_print(ANDROID_LOG_DEBUG, "blockpuzzle", "engine_android_app_init: creating the application");
    appHolder().reset();
    appHolder() = std::make_unique<AppDelegate>();
}

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Read before the file indirection is switched on, so this file is
    // always read as it stands.
    StartupConfig* config = kx::SingletonT<StartupConfig>::getInstance();
    config->initStartupConfig();
    const float designWidth = config->getDesignSize().width;
    const float designHeight = config->getDesignSize().height;

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("BlockPuzzle");
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(kFrameInterval);

    config->init();
    switch (config->getResolutionType()) {
        case StartupConfig::Ratio16To17:
        case StartupConfig::Ratio13To16:
            view->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::FIXED_HEIGHT);
            break;
        case StartupConfig::Ratio17To20:
        case StartupConfig::Ratio20Up:
        case StartupConfig::RatioOther:
            view->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::FIXED_WIDTH);
            break;
    }

    kx::SingletonT<kx::FileEncryptManager>::getInstance()->active();

    kx::GlobleConfig* globals = kx::SingletonT<kx::GlobleConfig>::getInstance();
    globals->designSize = engine::Size(designWidth, designHeight);
    globals->designCenter = engine::Vec2(designWidth * 0.5f, designHeight * 0.5f);
    globals->packedImages = true;

    // A loading scene that fails to initialise leaves the director without a
    // first scene; it is never asked to run a null one.
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    if (scene) director->runWithScene(scene);
    return true;
}

// The ad pacing hears of the background before the frame loop stops and of
// the return before it restarts.
void AppDelegate::applicationDidEnterBackground() {
    ADsLogic::enterBackground();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    ADsLogic::enterForeground();
    engine::Director::getInstance()->startAnimation();
}
