// The title and play scenes, their registration and the back key.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UICustomBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/CoverScene.h"
#include "screens/GameScene.h"
#include "screens/BackKeyPauseMenu.h"
#include "screens/BackKeyResultPopUp.h"
#include "screens/RuntimeConfigManager.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/LogCapture.h"

namespace {

// Each form's builds and exit actions, by data name.
std::map<std::string, int> built;
// Counts requests for the exit action, not finished closings. Both maps outlive a single test, so
// the fixture clears them first. Indexing a name that was never counted gives 0, which lets a test
// compare without checking for the entry.
std::map<std::string, int> closed;

// A form class standing in for the game's: counts its builds and exits.
class ProbeForm : public kx::CreateSimpleT<ProbeForm, kx::UICustomBase> {
public:
    // The name is asked of the form after initWith, not of the parameters, which have been moved
    // from by then. A form built twice under one name counts 2, so rebuilding shows up in the
    // tests.
    explicit ProbeForm(kx::CustomControlCreateFuncParameters&& parameters) {
        initWith(std::move(parameters));
        ++built[getFormName()];
    }
    // Counts first, then hands the wrap to the base class, so the probe still plays its exit as a
    // plain custom form would. A count of 0 means that nothing asked this form to leave through
    // its exit action.
    void runOutActionBy(const ActionWrapFunc& wrap) override {
        ++closed[getFormName()];
        kx::UICustomBase::runOutActionBy(wrap);
    }
};

// The back key's partners: the pause menu and the result popup, each
// recording what it was asked.
std::vector<kx::UIBase*> pauseMenuDisplays;
// The answer ResultProbe gives when asked. Being outside the object, it can be switched between
// two key presses without a pointer to the popup.
bool resultShowsEffect = false;

// One object is both a counting form and the pause menu's interface. The inherited constructor
// keeps the build count working for it.
class PauseMenuProbe : public ProbeForm, public BackKeyPauseMenu {
public:
    using ProbeForm::ProbeForm;
    // Keeps the bare pointer without owning it. It is meant for comparing with the current display
    // while that display is still alive.
    void initButtonForDisplay(kx::UIBase* display) override { pauseMenuDisplays.push_back(display); }
};
class ResultProbe : public ProbeForm, public BackKeyResultPopUp {
public:
    using ProbeForm::ProbeForm;
    bool isNeedShowEffect() const override { return resultShowsEffect; }
};

// A bare element for the one control every form has.
class Box : public kx::CreateSimpleT<Box, kx::UIBase> {
public:
    // The control data stays unnamed because a bare element reads nothing from it; the form and
    // element names are all it takes.
    Box(const std::string& formName, const std::string& elementName, const kx::UISourceControlData&) {
        setUIElementName(formName, elementName);
    }
};

// The one list behind the form data, the registration and its removal, so a new form has to be
// added here. Spellings such as "vedio" and "daliy_win" are lookup keys and must stay identical
// wherever a test uses them.
const std::vector<std::string> kForms = {"cover",      "battle",     "newbattle",  "gameexit", "vedio",
                                         "lose",       "continue",   "guidetips",  "point_tips",
                                         "daily_tips", "daily_lose", "daliy_win",  "tips_other", "other",
                                         "option2",    "sure"};
// The events listenOnDisplay subscribes to. An event missing from this list would never reach
// heard, so a new back key event needs an entry here before a test can expect it.
const std::vector<std::string> kEvents = {"ChallengeGameFormLoseClose", "ChallengeGameFormWinClose",
                                          "NormalGameFormLoseClose", "NormalGameFormContinueClose",
                                          "NormalGameFormDailyTipsClose"};

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// Builds a small set of forms in memory, registers the real scenes over them and puts the shared
// singletons back afterwards. Tests normally start a scene, press back and then step the harness,
// since events arrive in a later drain.
class SceneFlow : public ::testing::Test {
protected:
    // The data is loaded and the creators are registered before a test asks for a scene. The
    // checks here are EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    SceneFlow() {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        // Saved before it is overwritten, because the configuration is a process-wide singleton
        // and the destructor has to restore it.
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        datawriter::UIFormWriter forms;
        datawriter::UIControlWriter controls;
        for (const std::string& name : kForms) {
            forms.forms.push_back({name, {element(name, ""), element("or1", "")}});
            // The control's number 1 matches the creator registered under 1 below, which turns
            // "or1" into a Box.
            controls.forms.push_back({name, {{"or1", 1, {}}}});
        }
        for (int t = 0; t < 25; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
        // The bytes sit in a named local because the stream is given a pointer and a size; a
        // temporary would be gone before initUIData reads it.
        const auto formBytes = forms.build();
        kx::InputStream f(formBytes.data(), formBytes.size());
        EXPECT_TRUE(ui()->initUIData(f));
        const auto controlBytes = controls.build();
        kx::InputStream c(controlBytes.data(), controlBytes.size());
        EXPECT_TRUE(ui()->initUIControlData(c));
        ui()->registerUIControlCreateFunc(
            1, [](const std::string& f, const std::string& e, const kx::UISourceControlData& d) -> kx::UIBase* {
                return Box::create(f, e, d);
            });
        auto* registration = kx::SingletonT<orvel::RuntimeConfigManager>::getInstance();
        // Every data name gets the counting class, so built and closed work for whichever form a
        // scene or the back key opens.
        for (const std::string& name : kForms) registration->registUIFormCreate<ProbeForm>(name);
        registration->registerScenes();
        // Done after the registration, so each test starts its counts at zero whatever an earlier
        // test left behind.
        built.clear();
        closed.clear();
        pauseMenuDisplays.clear();
        resultShowsEffect = false;
        savedMode = uiData::CurrentGameMode;
    }
    // This body runs before the members are destroyed. The scene state is therefore cleared while
    // heard, which the listeners point into, and the harness still exist.
    ~SceneFlow() override {
        // A null creator takes the class away from a name, as the test with the plain "other" form
        // shows. Leaving ProbeForm registered would leak it into other tests of the same process.
        for (const std::string& name : kForms) ui()->registUICustomControlCreateFunc(name, name, nullptr);
        ui()->registerUIControlCreateFunc(1, nullptr);
        // These two ids are the gaps in the list that the registry test expects to be empty,
        // namely -1, 0, 1, 3 and 5.
        for (int state : {2, 4}) states()->regiterGameState(state, nullptr);
        ui()->clearSceneState();
        uiData::CurrentGameMode = savedMode;
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }

    static datawriter::UIFormWriter::Element element(const std::string& name, const std::string& parent) {
        datawriter::UIFormWriter::Element e;
        e.name = name;
        e.parent = parent;
        // Every slot starts at -1 and four are then set, so a slot added to the array later also
        // gets -1 instead of an arbitrary value.
        e.values.fill(-1);
        e.values[kx::UIManager::ElementKind] = 0;
        e.values[kx::UIManager::LocalZOrder] = 1;
        e.values[kx::UIManager::StartHidden] = 0;
        e.values[kx::UIManager::ReadyLayout] = 0;
        return e;
    }
    static kx::GameStateManager* states() { return kx::SingletonT<kx::GameStateManager>::getInstance(); }

    // Sets the mode before asking for the scene, because the scene takes its display from this
    // global. Returns null without running anything when the registry gives no GameScene, so
    // callers assert on the result.
    orvel::GameScene* runPlayScene(int mode) {
        uiData::CurrentGameMode = mode;
        auto* scene = dynamic_cast<orvel::GameScene*>(states()->getScene(GameStateId::Game));
        if (scene) harness.runScene(scene);
        return scene;
    }
    // Looks the display up anew on each call, since a mode change replaces it. A missing child
    // makes the cast give null, which is how tests see that a mode shows nothing. A main form
    // layer must already exist.
    kx::UIBase* display() const {
        return dynamic_cast<kx::UIBase*>(ui()->getMainFormLayer()->getChildByName("game"));
    }
    // Named listeners of the back key's events on the display; what ran.
    std::vector<std::string> listenOnDisplay() {
        // The listeners run after this function has returned, so they hold a pointer to the
        // fixture's member and not to a local. Each takes its own copy of the event name.
        std::vector<std::string>* out = &heard;
        // Listeners belong to the display of the moment, so call this after runPlayScene and again
        // after another scene has been started.
        for (const std::string& event : kEvents)
            ui()->registerUIRefreshFunctionWithName(event, display(), [out, event] { out->push_back(event); });
        return heard;
    }

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    std::vector<std::string> heard;
    engine::Size savedDesign;
    int savedMode = 0;
};

TEST_F(SceneFlow, TheRegistryBuildsAFreshTitleOrPlaySceneAndNothingElse) {
    engine::Scene* title = states()->getScene(GameStateId::Cover);
    ASSERT_NE(dynamic_cast<orvel::CoverScene*>(title), nullptr);
    // Asking twice gives two objects: the registry holds a way to build the scene, not a shared
    // instance.
    EXPECT_NE(states()->getScene(GameStateId::Cover), title);
    uiData::CurrentGameMode = 0;
    auto* play = dynamic_cast<orvel::GameScene*>(states()->getScene(GameStateId::Game));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->shownGameMode, 0);
    EXPECT_NE(states()->getScene(GameStateId::Game), play);
    for (int id : {-1, 0, 1, 3, 5}) EXPECT_EQ(states()->getScene(id), nullptr) << id;
}

TEST_F(SceneFlow, TheFormClassStandsBehindItsDataNameAndAPlainFormWithoutOne) {
    EXPECT_NE(dynamic_cast<ProbeForm*>(ui()->createFormByName("gameexit", false)), nullptr);
    // Removes the class but leaves the form data in place, so the form still builds, this time
    // without ProbeForm.
    ui()->registUICustomControlCreateFunc("other", "other", nullptr);
    kx::UIBase* plain = ui()->createFormByName("other", false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<ProbeForm*>(plain), nullptr);
}

TEST_F(SceneFlow, TheTitleSceneRunsTheTitleForm) {
    harness.runScene(states()->getScene(GameStateId::Cover));
    ASSERT_NE(ui()->getRunningForm(0), nullptr);
    EXPECT_EQ(ui()->getRunningForm(0)->getFormName(), "cover");
    EXPECT_EQ(built["cover"], 1);
}

TEST_F(SceneFlow, BackOnTheTitleOpensTheQuitConfirmationOrClosesTheTopPopUpButTheAdNotice) {
    harness.runScene(states()->getScene(GameStateId::Cover));
    testsupport::InputInjector::pressKey(7);  // not the back key
    harness.step();
    EXPECT_FALSE(ui()->isPopUpFormExit());

    testsupport::InputInjector::pressBack();
    harness.step();
    ASSERT_NE(ui()->getTopPopUpForm(), nullptr);
    EXPECT_EQ(ui()->getTopPopUpForm()->getFormName(), "gameexit");
    // The second press meets "gameexit" on top and asks it to close. No step is needed before the
    // check, as the count rises at the request.
    testsupport::InputInjector::pressBack();
    EXPECT_EQ(closed["gameexit"], 1);

    ui()->popUpFormByName("vedio", false);
    ui()->getTopPopUpForm()->setTouchEnable(false);  // the title does not look at touch
    testsupport::InputInjector::pressBack();
    EXPECT_EQ(closed["vedio"], 0);
    // Still 1: with the ad notice on top, back neither closed it nor opened another confirmation
    // behind it.
    EXPECT_EQ(built["gameexit"], 1);
}

TEST_F(SceneFlow, SameModeTwiceBuildsOnceAndSwitchingKeepsOneDisplay) {
    orvel::GameScene* scene = runPlayScene(0);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(display(), nullptr);
    EXPECT_EQ(display()->getFormName(), "battle");
    // The scene already shows mode 0, so this call has to leave the display alone; a rebuild would
    // raise the count to 2.
    scene->runWithCurrentGameMode();
    EXPECT_EQ(built["battle"], 1);

    uiData::CurrentGameMode = 1;
    scene->runWithCurrentGameMode();
    ASSERT_NE(display(), nullptr);
    EXPECT_EQ(display()->getFormName(), "newbattle");
    uiData::CurrentGameMode = 0;
    scene->runWithCurrentGameMode();
    EXPECT_EQ(built["battle"], 2);
    // Counted by hand because getChildByName returns a single match and would hide an old display
    // left beside the new one. Each comparison adds 0 or 1.
    int displays = 0;
    for (engine::Node* child : ui()->getMainFormLayer()->getChildren()) displays += child->getName() == "game";
    EXPECT_EQ(displays, 1);
    EXPECT_EQ(display()->getFormName(), "battle");

    // Modes without a display still become shownGameMode, and the display of the mode before them
    // is taken down.
    for (int mode : {4, 7, -1}) {
        uiData::CurrentGameMode = mode;
        scene->runWithCurrentGameMode();
        EXPECT_EQ(display(), nullptr) << mode;
        EXPECT_EQ(scene->shownGameMode, mode);
    }
    for (int mode : {2, 3}) {
        uiData::CurrentGameMode = mode;
        scene->runWithCurrentGameMode();
        ASSERT_NE(display(), nullptr) << mode;
        EXPECT_EQ(display()->getFormName(), "battle") << mode;
    }
}

TEST_F(SceneFlow, BackOnAPopUpInPlayFiresItsEventAfterTheCallbackClosesItOrLeavesIt) {
    const struct {
        int mode;
        const char* popUp;
        const char* event;  // null: none
        bool closes;
    } cases[] = {
        {1, "daily_lose", "ChallengeGameFormLoseClose", false},
        {1, "daliy_win", "ChallengeGameFormWinClose", false},
        {1, "tips_other", nullptr, false},
        {1, "lose", nullptr, true},
        {0, "lose", "NormalGameFormLoseClose", false},
        {0, "continue", "NormalGameFormContinueClose", false},
        {0, "daily_tips", "NormalGameFormDailyTipsClose", false},
        {0, "vedio", nullptr, false},
        {0, "guidetips", nullptr, false},
        {0, "point_tips", nullptr, false},
        {0, "gameexit", nullptr, true},
        {0, "daily_lose", nullptr, true},
        {2, "gameexit", nullptr, false},
        {3, "gameexit", nullptr, false},
        {4, "lose", nullptr, false},
    };
    // One scene per row. A row with an event expects exactly that event and no exit action; a row
    // without one expects silence, and the popup closes or stays as closes says.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.popUp);
        // Mode 4 has no display to listen on, so that row starts the scene in mode 1 and switches
        // the global afterwards. The press then sees mode 4 with a display and a popup present.
        ASSERT_NE(runPlayScene(c.mode == 4 ? 1 : c.mode), nullptr);
        uiData::CurrentGameMode = c.mode;
        heard.clear();
        closed.clear();
        listenOnDisplay();
        ASSERT_NE(ui()->popUpFormByName(c.popUp, false), nullptr);
        testsupport::InputInjector::pressBack();
        EXPECT_TRUE(heard.empty()) << "events run in the next queue drain";
        harness.step();
        std::vector<std::string> expected;
        if (c.event) expected.push_back(c.event);
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(closed[c.popUp], c.closes ? 1 : 0);
    }
}

TEST_F(SceneFlow, BackWithATouchlessPopUpOrDisplayInPlayDoesNothing) {
    ASSERT_NE(runPlayScene(0), nullptr);
    listenOnDisplay();
    ui()->popUpFormByName("continue", false)->setTouchEnable(false);
    testsupport::InputInjector::pressBack();
    // Events wait for the next drain, so without this step heard would be empty whether or not the
    // press had fired one.
    harness.step();
    EXPECT_TRUE(heard.empty());

    ASSERT_NE(runPlayScene(2), nullptr);
    display()->setTouchEnable(false);
    engine::AudioEngine::clearCalls();
    testsupport::InputInjector::pressBack();
    // A full second is longer than the 0.75 seconds within which the test below sees the title
    // return, so a switch wrongly started would have finished here.
    harness.stepSeconds(1.0f);
    EXPECT_NE(dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene()), nullptr);
    EXPECT_TRUE(engine::AudioEngine::getCalls().empty());
}

TEST_F(SceneFlow, BackWithoutPopUpInFillTheShapeReturnsToTheTitleAndTheTutorialsStay) {
    for (int mode : {3, 4}) {
        ASSERT_NE(runPlayScene(mode), nullptr);
        testsupport::InputInjector::pressBack();
        harness.stepSeconds(1.0f);
        EXPECT_NE(dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene()), nullptr) << mode;
    }

    ASSERT_NE(runPlayScene(2), nullptr);
    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    // The sound must be allowed, and the earlier calls dropped, for "sounds/ui_off.mp3" to be
    // credited to this press.
    sound->setSoundCanPlay(true);
    engine::AudioEngine::clearCalls();
    testsupport::InputInjector::pressBack();
    bool played = false;
    for (const auto& call : engine::AudioEngine::getCalls()) played |= call.path == "sounds/ui_off.mp3";
    EXPECT_TRUE(played);
    // After 0.25 seconds the title is not running yet; after 0.75 in total it is. The switch
    // therefore ends somewhere between those two moments.
    harness.stepSeconds(0.25f);
    EXPECT_EQ(dynamic_cast<orvel::CoverScene*>(harness.director()->getRunningScene()), nullptr) << "fading";
    harness.stepSeconds(0.5f);
    EXPECT_NE(dynamic_cast<orvel::CoverScene*>(harness.director()->getRunningScene()), nullptr);
}

}  // namespace

namespace {

// The back key's seams, with the partner classes standing in for the game's.
class BackKeyPartners : public SceneFlow {
protected:
    // Runs after the base constructor, so these two registrations replace the plain ProbeForm.
    // Both names are in kForms, so the base destructor removes them as well.
    BackKeyPartners() {
        auto* registration = kx::SingletonT<orvel::RuntimeConfigManager>::getInstance();
        registration->registUIFormCreate<PauseMenuProbe>("option2");
        registration->registUIFormCreate<ResultProbe>("lose");
    }
};

TEST_F(BackKeyPartners, InTheEndlessGameThePauseMenuOpensOverTheDisplay) {
    ASSERT_NE(runPlayScene(0), nullptr);
    testsupport::InputInjector::pressBack();
    ASSERT_NE(ui()->getTopPopUpForm(), nullptr);
    EXPECT_EQ(ui()->getTopPopUpForm()->getFormName(), "option2");
    EXPECT_EQ(pauseMenuDisplays, std::vector<kx::UIBase*>{display()});

    // The display's touch off (the game-over sequence): nothing opens.
    ui()->removeAllPopUpForm();
    harness.step();
    display()->setTouchEnable(false);
    testsupport::InputInjector::pressBack();
    EXPECT_EQ(ui()->getTopPopUpForm(), nullptr);
    // Still the one entry from the first press: the menu was neither opened nor set up again.
    EXPECT_EQ(pauseMenuDisplays.size(), 1u);
}

TEST_F(BackKeyPartners, PopUpsThatDoNotBuildGetNoSetUp) {
    // Taking the class away is not enough, because a name with data still builds a plain form. The
    // data loaded below leaves both names out as well.
    for (const char* name : {"option2", "sure"}) ui()->registUICustomControlCreateFunc(name, name, nullptr);
    // Without their form data too, as in a pack that lacks them.
    datawriter::UIFormWriter forms;
    datawriter::UIControlWriter controls;
    // The displays of modes 0 and 1 stay in the data, so the play scenes still start and only the
    // popups are missing.
    forms.forms.push_back({"battle", {element("battle", ""), element("or1", "")}});
    forms.forms.push_back({"newbattle", {element("newbattle", ""), element("or1", "")}});
    controls.forms.push_back({"battle", {{"or1", 1, {}}}});
    controls.forms.push_back({"newbattle", {{"or1", 1, {}}}});
    for (int t = 0; t < 25; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
    const auto formBytes = forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ASSERT_TRUE(ui()->initUIData(f));
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ASSERT_TRUE(ui()->initUIControlData(c));
    for (int mode : {0, 1}) {
        ASSERT_NE(runPlayScene(mode), nullptr) << mode;
        testsupport::InputInjector::pressBack();
        EXPECT_EQ(ui()->getTopPopUpForm(), nullptr) << mode;
    }
    EXPECT_TRUE(pauseMenuDisplays.empty());
}

// The same popup gets two presses, with the flag as the one difference. The first fires nothing;
// the second fires the event and leaves the exit action alone, so closed stays 0.
TEST_F(BackKeyPartners, TheResultPopUpStaysWhileItsUnlockAnimationRuns) {
    ASSERT_NE(runPlayScene(0), nullptr);
    listenOnDisplay();
    ASSERT_NE(ui()->popUpFormByName("lose", false), nullptr);
    resultShowsEffect = true;
    testsupport::InputInjector::pressBack();
    harness.step();
    EXPECT_TRUE(heard.empty());
    resultShowsEffect = false;
    testsupport::InputInjector::pressBack();
    harness.step();
    EXPECT_EQ(heard, std::vector<std::string>{"NormalGameFormLoseClose"});
    EXPECT_EQ(closed["lose"], 0);
}

}  // namespace
