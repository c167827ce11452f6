/*
 * Builds the world in which the endless mode's tests run and gives them short ways to drive it and
 * read it back. The constructor resets the shared singletons and statics, loads shapes, scripts
 * the Java side and starts a scene; the destructor undoes the shared state again. A test seeds
 * user data and remote values first, then calls run(), which creates the mode, its display and its
 * layer. After that, boards are set, pieces dealt and dragged, and results read from the journal,
 * the recorded Java calls, the audio calls and the display's animations.
 */
#include "modes/EndlessFixture.h"

#include <fstream>
#include <sstream>

#include "board/ObjJewel.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "foundation/ADsLogic.h"
#include "foundation/uiData.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/ui/UIManager.h"
#include "support/VantaSlots.h"

namespace endless_test {

namespace {

constexpr const char* kSdk = "com/android/client/Vanta";
const std::string kS = "Ljava/lang/String;";

// TEST_SOURCE_DIR comes from the build, so the path does not depend on the working directory.
std::string samplePuz() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/assets/data/puz.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The prefix must stand at the start of a step, so "history" counts "history 4" but not
// "initHistory".
int ScreenJournal::count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& s : steps) n += s.compare(0, prefix.size(), prefix) == 0;
    return n;
}

std::string ScreenJournal::last(const std::string& prefix) const {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (it->compare(0, prefix.size(), prefix) == 0) return *it;
    return "";
}

// Balances the retain() in displayControl, one release for each node handed out.
RecordingEndlessMode::~RecordingEndlessMode() {
    for (engine::Node* n : _controls) n->release();
}

void RecordingEndlessMode::displayScore(int score, bool) { _journal->steps.push_back("score " + std::to_string(score)); }

void RecordingEndlessMode::displayHistoryScore(int period, bool) {
    _journal->steps.push_back("history " + std::to_string(period));
}

void RecordingEndlessMode::displayInitHistoryScore() { _journal->steps.push_back("initHistory"); }

void RecordingEndlessMode::displayChallengeButton(bool open, bool redDot, int requiredScore) {
    _journal->steps.push_back("challenge " + std::to_string(open) + " " + std::to_string(redDot) + " " +
                              std::to_string(requiredScore));
}

// Each call makes and keeps a new node, also for a name asked before. Without hasControls the
// answer is null, as on a display that lacks the control. The "bt3" position is the one the
// challenge effect is checked against.
engine::Node* RecordingEndlessMode::displayControl(const std::string& name) {
    if (!_journal->hasControls) return nullptr;
    engine::Node* n = engine::Node::create();
    n->retain();
    n->setPosition(name == "bt3" ? engine::Vec2(600, 1200) : engine::Vec2(360, 700));
    _controls.push_back(n);
    return n;
}

bool RecordingEndlessMode::openContinueOffer(int score) {
    _journal->steps.push_back("continue " + std::to_string(score));
    return _journal->popupsOpen;
}

// The effect flag is written whether or not the form opens, so the caller reads a defined value on
// both results.
bool RecordingEndlessMode::openLoseForm(int score, const orvel::HistoryScoreInfo&, bool* showsEffect) {
    _journal->steps.push_back("lose " + std::to_string(score));
    *showsEffect = _journal->loseShowsEffect;
    return _journal->popupsOpen;
}

bool RecordingEndlessMode::openDailyTips() {
    _journal->steps.push_back("dailyTips");
    return _journal->popupsOpen;
}

EndlessTest::EndlessTest() {
    testsupport::addBoardSpriteFrames();
    testsupport::addBoardSkeletons(assets);
    testsupport::addPlainSkeleton(assets, "combo", {}, {{"no_move", 1.f}});
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    engine::AudioEngine::end();
    testsupport::clearVantaSlots();
    *kx::SingletonT<uiData>::getInstance() = uiData();
    // An optional lets the table be built here, after the uiData reset; a plain member would be
    // built before the constructor body runs.
    shapes.emplace(samplePuz());
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    NormalGameMode::UserData.load();
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameState = 1;
    uiData::CurrentIntoGameFrom = 3;
    ADsLogic::_showAdTime = 0;
    ADsLogic::_enterBG = false;
    // The base pool: single cells, lines of two to five, the square.
    testsupport::useStrategyPools({{"0,2,4,19,21,17", "0,2,4", "0,2"}});

    java.install();
    // The lambdas read rewardReady and remote at call time, so a test can change either after
    // construction.
    java.defineStatic(kSdk, "hasRewardAd", "(" + kS + ")Z",
                      [this](const engine::JavaCall&) { return engine::JavaValue(rewardReady); });
    java.answer(kSdk, "hasFull", "(" + kS + ")Z", false);
    java.defineStatic(kSdk, "getRemoteConfigInt", "(" + kS + ")I", [this](const engine::JavaCall& c) {
        auto it = remote.find(c.args[0].asString());
        return engine::JavaValue(it == remote.end() ? 0 : it->second);
    });
    for (const auto& [name, sig] : std::vector<std::pair<std::string, std::string>>{
             {"trackEvent", "(" + kS + kS + ")V"},
             {"showFullAd", "(" + kS + ")V"},
             {"showRewardAd", "(" + kS + "I)V"},
             {"showBanner", "(I)V"}})
        java.answer(kSdk, name, sig, engine::JavaValue());

    scene = engine::Scene::create();
    harness.runScene(scene);
    kx::SingletonT<kx::UIManager>::getInstance()->initUISystem(scene);
}

// The body runs before the members are destroyed, so the caches and UI state are cleared while the
// harness and assets still exist.
EndlessTest::~EndlessTest() {
    testsupport::clearAnimationCaches();
    kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->clear();
    kx::SingletonT<kx::UIManager>::getInstance()->clearSceneState();
    testsupport::clearVantaSlots();
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    uiData::CurrentIntoGameState = 1;
    uiData::CurrentIntoGameFrom = 0;
    engine::AudioEngine::end();
}

// Seed UserData, uiData and remote before this call, because the mode reads them while it starts.
// The mode is created inside the callback, and the pointer kept here is just for looking at it.
void EndlessTest::run() {
    display = scope.runDisplay([this] {
        mode = new RecordingEndlessMode(journal);
        return mode;
    });
    harness.step();
    layer = display ? display->getGameLayer() : nullptr;
}

// Writes ids straight into the cells, without a drop or a score. Rows that the text leaves out
// keep their content, and positions without a cell are skipped.
void EndlessTest::setBoard(const std::string& text) {
    const auto grid = testsupport::boardFromText(text);
    for (size_t y = 0; y < grid.size(); ++y)
        for (size_t x = 0; x < grid[y].size(); ++x)
            if (ObjJewel* c = layer->blockMap.at(static_cast<int>(x), static_cast<int>(y))) c->setId(grid[y][x]);
}

void EndlessTest::deal(int slot, int type) { layer->produceNewMode(slot, type, false, ObjJewel::Red); }

engine::Vec2 EndlessTest::slotAt(int i) { return engine::Vec2(160.f + 200.f * static_cast<float>(i), 280.f); }

// Rows count downwards while y grows upwards: row 0 lies at 970 and row 9 at 970 - 540 = 430.
engine::Vec2 EndlessTest::cellAt(int x, int y) {
    return engine::Vec2(90.f + 60.f * static_cast<float>(x), 970.f - 60.f * static_cast<float>(y));
}

// The sum takes the dragged piece's centre as 160 above its slot position. For slot 0 and cell (0,
// 9) the finger starts at (160, 280); the cell (90, 430) less (160, 440) gives a move of (-70,
// -10), ending at (90, 270).
void EndlessTest::dragTo(int slot, int x, int y, engine::Vec2 firstBlock) {
    const engine::Vec2 from = slotAt(slot);
    const engine::Vec2 to = from + (cellAt(x, y) - firstBlock - (slotAt(slot) + engine::Vec2(0, 160)));
    input.drag({from, from + (to - from) * 0.5f, to}, 6);
    harness.step(2);
}

std::vector<std::string> EndlessTest::events() const {
    std::vector<std::string> out;
    for (const engine::JavaCall& call : java.callsTo("trackEvent"))
        out.push_back(call.args[0].asString() + "|" + call.args[1].asString());
    return out;
}

int EndlessTest::javaCallCount(const std::string& method) const { return static_cast<int>(java.callsTo(method).size()); }

bool EndlessTest::played(const std::string& path) const {
    for (const auto& c : engine::AudioEngine::getCalls())
        if (c.op == "play2d" && c.path == path) return true;
    return false;
}

int EndlessTest::animationCount(const std::string& name) const {
    int n = 0;
    if (display)
        for (const auto& a : display->animations) n += a.first == name;
    return n;
}

}  // namespace endless_test
