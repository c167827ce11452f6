/*
 * Spreads the start-up work over frames: update runs one numbered step per call and raises the
 * counter, so the black screen can be drawn between steps. Steps run in ascending order and later
 * ones lean on earlier ones, such as registration on the data files and the sound switch on the
 * loaded user data. The last step swaps in the next scene. The scene maker and the random seed
 * live outside the scene object and have to be set before the step that reads them.
 */
#include "screens/PreloadScene.h"

#include <cstdlib>
#include <ctime>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "foundation/ADsLogic.h"
#include "foundation/RunDataManager.h"
#include "foundation/SDKConfig.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/ResourceManager.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleDataManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "screens/RuntimeConfigManager.h"

namespace orvel {

namespace {
// A function-local static is built on first use, so a maker can be set before a loading scene
// exists, and it outlives the scene.
std::function<engine::Scene*()>& sceneAfterLoading() {
    static std::function<engine::Scene*()> make;
    return make;
}
// Empty means that the clock seeds the random numbers. Presence is what counts, so a seed of 0 is
// a real seed and not the same as none.
std::optional<unsigned>& randomSeed() {
    static std::optional<unsigned> seed;
    return seed;
}
}  // namespace

PreloadScene::~PreloadScene() = default;

void PreloadScene::setSceneAfterLoading(std::function<engine::Scene*()> make) { sceneAfterLoading() = std::move(make); }

void PreloadScene::setRandomSeed(std::optional<unsigned> seed) { randomSeed() = seed; }

bool PreloadScene::init() {
    if (!kx::BaseScene::init()) return false;
    auto* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    // The step work does not depend on the black layer, so a failed creation only costs the
    // backdrop.
    if (black) addChild(black);
    // Without this update is not called and loading never starts.
    scheduleUpdate();
    // At most two starts of one sound between two frames from here on.
    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    sound->setSoundVolume(0.7f);
    sound->setAudioCountPerFrame(2);
    sound->setLimitAudioCountPerFrame(true);
    return true;
}

void PreloadScene::initLanguage() {
    kx::SingletonT<kx::MultiLanguageManager>::getInstance()->changeLanguageByTag("en");
}

void PreloadScene::update(float) {
    // The step runs before the counter rises: the first frame runs step 0, the eighth runs step 7,
    // and from then on the counter is 8 or more and runStep falls to its default.
    runStep(loadStep);
    ++loadStep;
}

void PreloadScene::runStep(int step) {
    switch (step) {
        case 0:
            VantaSDK::onCreate();
            // The seed is set in step 0, ahead of the other steps, so random numbers drawn with
            // std::rand in them already follow it.
            std::srand(randomSeed() ? *randomSeed() : static_cast<unsigned>(std::time(nullptr)));
            SDKConfig::initSDKConfig();
            break;
        case 1: {
            // The data files, in this order; readers of later subsystems
            // join the list as they exist. A reader logs a damaged file
            // itself and keeps what it could read; the start-up goes on.
            auto* editorData = kx::SingletonT<kx::EditorDataManager>::getInstance();
            // The readers get their files before step 2 registers classes and before step 7 builds
            // a scene whose forms come from this data.
            editorData->initGameDataWithFile("gamedata.bin");
            editorData->initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin");
            kx::SingletonT<kx::ParticleDataManager>::getInstance()->initWithFile("Scene/flyer.bin");
            kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->initWithFile("Scene/scene.config");
            kx::SingletonT<kx::SoundManager>::getInstance()->initWithFile("Scene/music.bin");
            kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->initWithFile("ParticleEx/particle.bin");
            kx::SingletonT<kx::UIManager>::getInstance()->initUIDataWithFile("UI/uiform.bin");
            kx::SingletonT<kx::UIManager>::getInstance()->initUIControlDataWithFile("UI/uicontrol.bin");
            kx::SingletonT<kx::TeachDataManager>::getInstance()->initWithFile("teachData.bin");
            kx::SingletonT<kx::VantaActionDataManager>::getInstance()->initWithFile("gameaction.bin");
            kx::SingletonT<kx::MultiLanguageManager>::getInstance()->initWithFile("i18n/i18n.bin");
            break;
        }
        case 2:
            // The language is chosen one step after the same manager was given its i18n file.
            initLanguage();
            kx::SingletonT<orvel::RunDataManager>::getInstance()->initDatas();
            {
                // Forms and scenes must be registered before step 7, which asks the state manager
                // for the title scene by its id.
                auto* config = kx::SingletonT<RuntimeConfigManager>::getInstance();
                config->registerUI();
                config->registerCustomizeUI();
                config->registerScenes();
            }
            // The action factories come after every other registration.
            kx::SingletonT<kx::VantaActionCreater>::getInstance()->init();
            break;
        case 3:
            ADsLogic::init();
            break;
        case 4: {
            // RankBoardItem only looks flag frames up in this cache and loads no sheet itself, so
            // the sheets have to be in place before rows are filled.
            auto* frames = engine::SpriteFrameCache::getInstance();
            for (const char* sheet : {"plist/imgs.plist", "flag/flag.plist", "plist/targets.plist", "plist/bubbles.plist"})
                frames->addSpriteFramesWithFile(sheet);
            break;
        }
        case 5:
            kx::SingletonT<ResourceManager>::getInstance()->loadResourceConfig("resourceConfig.json");
            break;
        case 6: {
            auto* user = kx::SingletonT<uiData>::getInstance();
            // The user data is loaded first because the sound switch below is read from it.
            user->load();
            // The leaderboard: default names, the user id, the country lookup.
            RankBoardSystem::getInstance()->load();
            // Sounds started before this follow the default switch (on).
            kx::SingletonT<kx::SoundManager>::getInstance()->setSoundCanPlay(user->isSoundCanPlay);
            VantaSDK::cacheUrl(SDKConfig::remoteImageUrl);
            break;
        }
        case 7: {
            // A set maker replaces the title scene altogether: when it returns null the title
            // scene is not tried instead.
            engine::Scene* next = sceneAfterLoading()
                                      ? sceneAfterLoading()()
                                      : kx::SingletonT<kx::GameStateManager>::getInstance()->getScene(GameStateId::Cover);
            // With no next scene this one stays, and since the counter has moved on the step is
            // not tried again.
            if (next) engine::Director::getInstance()->replaceScene(next);
            break;
        }
        default:
            break;
    }
}

}  // namespace orvel
