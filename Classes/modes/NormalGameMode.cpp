// The endless mode's play and scoring: set-up of a fresh or resumed game,
// dealing, clear points, the dying lines, the live period bests, the daily
// challenge's unlock, play time and the idle shine.
#include "modes/NormalGameMode.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/RemoteConfig.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UILabelFNT.h"

namespace {

constexpr const char* kChallengeEffect = "item_get";
// Puts the effect above the layer's children of lower z order.
constexpr int kChallengeEffectZOrder = 900;
constexpr const char* kPointTipsForm = "point_tips";

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// Relies on the colours being consecutive values from Blue to Yellow.
bool isColor(int c) { return c >= ObjJewel::Blue && c <= ObjJewel::Yellow; }

// A stored piece colour outside the six reads as the first.
ObjJewel::JewelColor toColor(int c) { return static_cast<ObjJewel::JewelColor>(isColor(c) ? c : ObjJewel::Blue); }

// Negative dimensions count as 0; otherwise the cast to an unsigned size in saveGameData could ask
// for a huge board.
int boardCells() { return std::max(uiData::engineRow, 0) * std::max(uiData::engineCol, 0); }

// Takes a random entry out of the list (C rand, as the game's other draws).
int drawFrom(std::vector<int>& left) {
    // The list must not be empty, as a remainder by 0 is undefined; both callers test for that
    // first.
    const size_t pick = static_cast<size_t>(std::rand()) % left.size();
    const int value = left[pick];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    return value;
}

}  // namespace


// The token lives exactly as long as the mode, and guarded watches it through weak references.
NormalGameMode::NormalGameMode() : _alive(kx::makeLifeToken()) {}

NormalGameMode::~NormalGameMode() = default;

// Resolves the endless display once, for the display calls that need more than the base form; null
// without a layer.
void NormalGameMode::init(GameLayer* layer) {
    BaseGameMode::init(layer);
    gameForm = layer ? asEndlessDisplay(layer->gameForm) : nullptr;
}

// A layer taken out of the scene counts as gone even while the object still exists.
bool NormalGameMode::isAlive() const { return gameLayer && gameLayer->getParent(); }

std::function<void()> NormalGameMode::guarded(std::function<void()> fn) {
    return [token = kx::WeakLifeToken(_alive), this, fn = std::move(fn)] {
        // The order matters: isAlive reads members, so the token has to be tested before anything
        // goes through this.
        if (token.expired() || !isAlive()) return;
        fn();
    };
}

// The delay runs as an action of the play layer. Without a layer the call is dropped, not run at
// once.
void NormalGameMode::runAfter(float seconds, std::function<void()> fn) {
    if (!gameLayer) return;
    gameLayer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(guarded(std::move(fn)))}));
}

void NormalGameMode::playSound(const std::string& path) {
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(path, false, 1.0f, nullptr);
}

// ---- Set-up ----

void NormalGameMode::onInitPre(bool fresh) {
    if (fresh) {
        VantaSDK::trackEvent("clickStart");
        // Empties the stored board, tray, score and colours of the last game. It has to precede
        // the colour test below, which then finds no colours and draws new ones; a resumed game
        // keeps those it has.
        saveGameData(true);
    }
    if (!hasModeColors(uiData::engineModeCount)) drawModeColors();
    displayChallengeButton(UserData.isOpenChallengeGameMode, !UserData.isHasClickChallengeButton,
                           RemoteConfig::getOpenDailyChallengeScore());
    // Deferred to the engine thread's next run, and skipped if the mode or its layer is gone by
    // then.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        guarded([this] { registerEndCallbacks(); }));
}

bool NormalGameMode::hasModeColors(int slots) {
    // A stored list with fewer colours than tray slots, or with a value that
    // is no colour, cannot colour a tray.
    const std::vector<int>& colors = UserData.modeColors;
    // An empty list fails even for 0 slots, so callers that get true can draw from it.
    return !colors.empty() && static_cast<int>(colors.size()) >= slots && std::all_of(colors.begin(), colors.end(), isColor);
}

void NormalGameMode::drawModeColors() {
    std::vector<int> left = ObjJewel::GetAllColor();
    UserData.modeColors.clear();
    // Takes each colour out of the list as it is drawn, up to four, so a tray does not repeat one.
    // Fewer are stored when fewer exist.
    for (int i = 0; i < 4 && !left.empty(); ++i) UserData.modeColors.push_back(drawFrom(left));
}

void NormalGameMode::registerEndCallbacks() {
    // gameLayer needs no test here, because guarded runs this only while the layer is in the
    // scene.
    UIFormBaseGame* form = gameLayer->gameForm;
    if (!form) {
        engine::log("NormalGameMode::registerEndCallbacks: no display form, no revive events");
        return;
    }
    // Any earlier registration under the name is removed first, so that an event reaches this mode
    // and not a previous one as well.
    ui()->removeUIRefreshByNameFunction(kContinueEvent);
    ui()->registerUIRefreshFunctionWithName(kContinueEvent, form, guarded([this] { onReviveGranted(); }));
    ui()->removeUIRefreshByNameFunction(kContinueCloseEvent);
    ui()->registerUIRefreshFunctionWithName(kContinueCloseEvent, form, guarded([this] { onUIFormContinueClose(); }));
}

void NormalGameMode::initBoardAndBlockMap() {
    const bool nine = uiData::Is9x9();
    BlockMap::ForeachMap([&](int x, int y) {
        const char* frame = "img/block_di.png";
        // Boxes of 3 x 3 alternate: cell (4, 1) has quotients 1 and 0, which differ, and gets
        // block_di_2; cell (4, 4) has 1 and 1 and gets block_di_1.
        if (nine) frame = ((y / 3) % 2 == 1) != ((x / 3) % 2 == 1) ? "img/block_di_2.png" : "img/block_di_1.png";
        gameLayer->boardMap.setBoard(x, y, frame);
    });
    const std::vector<int>& grid = UserData.gridData;
    gameLayer->blockMap.foreachMap([&](int x, int y, ObjJewel* cell) {
        // A stored board shorter than the board leaves the rest empty.
        const size_t i = static_cast<size_t>(x + y * uiData::engineRow);
        cell->setId(i < grid.size() ? grid[i] : 0);
    });
}

// A resumed game restores its stored tray. A fresh game, whose tray list is empty, and each later
// deal take new types chosen from the score, the empty cells and the types that still fit.
void NormalGameMode::createMode(bool initial) {
    const int slots = gameLayer->modeManager.slotCount();
    if (initial && !UserData.modeData.empty()) {
        // A stored tray longer than the tray is cut.
        const int n = std::min(slots, static_cast<int>(UserData.modeData.size()));
        for (int slot = 0; slot < n; ++slot) {
            // One number holds a piece: 3012 is type 12 in colour 3. An empty slot is stored as
            // -1, which splits into type -1 and colour 0.
            const int v = UserData.modeData[static_cast<size_t>(slot)];
            gameLayer->produceNewMode(slot, v % 1000, !initial, toColor(v / 1000));
        }
    } else {
        std::vector<int> fits, fitsNot;
        const int empty = gameLayer->blockMap.getEmptyCount();
        gameLayer->calculateCanFillToMapModeType(fits, fitsNot);
        const std::vector<int> types =
            gameLayer->produceModeAI ? gameLayer->produceModeAI->createModeVec_softMode(UserData.gameScore, empty, fits, fitsNot)
                                     : std::vector<int>{};
        if (!hasModeColors(slots)) drawModeColors();
        // The entries are indexes into modeColors, so slot i gets the colour at order[i] and the
        // pairing of slots and colours changes from deal to deal.
        const std::vector<int> order = STools::RandomToVector(static_cast<int>(UserData.modeColors.size()));
        // Stops at the shortest of types, colours and slots; without a producer the type list is
        // empty and nothing is dealt.
        for (size_t i = 0; i < types.size() && i < order.size() && static_cast<int>(i) < slots; ++i)
            gameLayer->produceNewMode(static_cast<int>(i), types[i], !initial,
                                      toColor(UserData.modeColors[static_cast<size_t>(order[i])]));
    }
    // Tested after the whole tray is in place, for restored and new pieces alike.
    gameLayer->checkModeGrey();
}

void NormalGameMode::onInitEnd(bool fresh) {
    const int best = UserData.getHistoryScore(4);
    // Shows the stored score without comparing it with the bests, so resuming a game sets off no
    // record.
    setScore(UserData.gameScore);
    displayInitHistoryScore();
    // The history tip is for a game entered at score 0 that was not started fresh; the board wave
    // also plays for a fresh one.
    if (UserData.gameScore == 0 && !fresh && gameLayer->gameForm)
        gameLayer->gameForm->playAnimation(DisplayNames::HistoryTips, AnyParam());
    if (UserData.gameScore == 0 || fresh) gameLayer->boardMap.playWaveAnimation(nullptr, nullptr);
    // The popup with the all-time best appears only at score 0 and only when the game was entered
    // with the value 0 or 1. The value 3 set at the end keeps it away until other code sets one of
    // those again.
    if ((uiData::CurrentIntoGameFrom == 0 || uiData::CurrentIntoGameFrom == 1) && UserData.gameScore == 0) {
        kx::UIBase* tips = ui()->popUpFormByName(kPointTipsForm, false);
        auto* label = tips ? dynamic_cast<kx::UILabelFNT*>(tips->findChildByName(kPointTipsForm, "tb2")) : nullptr;
        if (label)
            label->setString(best);
        else
            engine::log("NormalGameMode::onInitEnd: no %s with its label tb2", kPointTipsForm);
    }
    uiData::CurrentIntoGameFrom = 3;
}

// ---- Storage ----

void NormalGameMode::saveGameData(bool clear) {
    UserGameData& d = UserData;
    d.gridData.clear();
    if (clear) {
        d.modeData.clear();
        d.gameScore = 0;
        // Allows the tip for each broken period best to appear again in the new game.
        d.breakHistoryScore.assign(UserGameData::kPeriodCount, 0);
        if (d.rankRedTipsState == 3) d.rankRedTipsState = 1;
        d.gameTime = 0;
        d.isContinueUsed = false;
        d.modeColors.clear();
    } else if (gameLayer) {
        // Filled with 0 first, so a cell that is not visited is stored as empty.
        d.gridData.assign(static_cast<size_t>(boardCells()), 0);
        gameLayer->blockMap.forEachCell([&](int x, int y, ObjJewel* cell) {
            const size_t i = static_cast<size_t>(x + y * uiData::engineRow);
            if (i < d.gridData.size()) d.gridData[i] = cell->getId();
        });
        const int slots = gameLayer->modeManager.slotCount();
        d.modeData.assign(static_cast<size_t>(slots), 0);
        for (int slot = 0; slot < slots; ++slot) {
            const ObjMode* piece = gameLayer->modeManager.at(slot);
            // Type 7 in colour 2 becomes 2007, which createMode splits again with % 1000 and /
            // 1000; types therefore have to stay below 1000. An empty slot is -1, since 0 would
            // read as a piece of type 0.
            d.modeData[static_cast<size_t>(slot)] = piece ? piece->getModeType() + 1000 * piece->getJewelColor() : -1;
        }
    }
    d.save();
}

// ---- Scoring ----

bool NormalGameMode::isGameOver() { return gameLayer->isAllModeCantDown(); }

// One or two lines count once; 3 lines give 2, 4 give 3, 5 give 4, and 6 or more stay at 5.
int NormalGameMode::lineMultiplier(int lines) {
    if (lines <= 2) return 1;
    return std::min(lines, 6) - 1;
}

// Each cell is a point times the line factor, and a combo from 2 on adds 10 per further step. 25
// cells in 3 lines at combo 3 give 25 x 2 + 10 x 2 = 70. The sum is built in 64 bits and held to 0
// to INT_MAX.
int NormalGameMode::clearPoints(int cells, int lines, int comboCount) {
    long long points = static_cast<long long>(cells) * lineMultiplier(lines);
    if (comboCount >= 2) points += 10LL * (comboCount - 1);
    return static_cast<int>(std::clamp(points, 0LL, static_cast<long long>(INT_MAX)));
}

std::string NormalGameMode::clearSound(int lines, int comboCount) {
    if (lines > 2) return "sounds/combo_1.mp3";
    char path[32];
    // The count is held to the files 1 to 4: a combo of 0 plays dead_1, one of 9 plays dead_4.
    std::snprintf(path, sizeof path, "sounds/dead_%d.mp3", std::clamp(comboCount, 1, 4));
    return path;
}

int NormalGameMode::calculateScore(const MapCheck::CheckResult& result) const {
    return clearPoints(static_cast<int>(result.cellsToClear.size()), result.getMultipleDisCount(),
                       gameLayer ? gameLayer->comboCount : 0);
}

void NormalGameMode::handleCheckResult(const MapCheck::CheckResult& result) {
    // The score is added before the cells die, so bests and record tips are handled first.
    addScore(calculateScore(result));
    deleteBlock(result, 0.1f);
}

// Each full line dies outwards from its origin, the cell one step further off one step later. In a
// row of 9 with origin 2, column 2 dies at 0, columns 1 and 3 after one step, column 8 after six.
// A cell where a row and a column cross is listed once for each.
std::vector<NormalGameMode::CellDeath> NormalGameMode::deathSchedule(const MapCheck::CheckResult& result, float step) {
    std::vector<CellDeath> deaths;
    const int cols = uiData::engineCol, rows = uiData::engineRow;
    auto originOf = [](const std::map<int, int>& origins, int line) {
        auto it = origins.find(line);
        return it == origins.end() ? 0 : it->second;
    };
    for (int r : result.fullRows) {
        // A missing origin counts as 0 and one off the board moves to the edge, so the two loops
        // below stay within the row.
        const int c = std::clamp(originOf(result.rowOrigin, r), 0, std::max(cols - 1, 0));
        deaths.push_back({c, r, 0.f});
        for (int d = 1; d <= c; ++d) deaths.push_back({c - d, r, static_cast<float>(d) * step});
        for (int d = 1; c + d < cols; ++d) deaths.push_back({c + d, r, static_cast<float>(d) * step});
    }
    for (int c : result.fullCols) {
        const int r = std::clamp(originOf(result.colOrigin, c), 0, std::max(rows - 1, 0));
        deaths.push_back({c, r, 0.f});
        for (int d = 1; d <= r; ++d) deaths.push_back({c, r - d, static_cast<float>(d) * step});
        for (int d = 1; r + d < rows; ++d) deaths.push_back({c, r + d, static_cast<float>(d) * step});
    }
    for (const auto& box : result.fullAreas) {
        int i = 0;
        // A box has no origin; its cells die one after another in the order the box lists them.
        for (const auto& [x, y] : box) deaths.push_back({x, y, static_cast<float>(i++) * step});
    }
    return deaths;
}

void NormalGameMode::deleteBlock(const MapCheck::CheckResult& result, float step) {
    for (const CellDeath& d : deathSchedule(result, step))
        if (ObjJewel* cell = gameLayer->blockMap.at(d.x, d.y)) cell->die(d.delay);
    if (result.getMultipleDisCount() > 0)
        runAfter(static_cast<float>(uiData::engineCol) * step + 0.1f, [this] {
            if (gameLayer->blockMap.isAllEmpty() && gameLayer->gameForm)
                gameLayer->gameForm->playAnimation(DisplayNames::AllRemove, AnyParam());
        });
    playSound(clearSound(result.getMultipleDisCount(), gameLayer->comboCount));
}

void NormalGameMode::addScore(int points) {
    // Added in 64 bits and then clamped, so a very high score stops at INT_MAX and does not wrap
    // to a negative one.
    const long long sum = static_cast<long long>(UserData.gameScore) + points;
    UserData.gameScore = static_cast<int>(std::clamp(sum, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    onUpdateScore();
}

// Leaves the period bests alone, unlike addScore; used to resume a game and to force a score.
void NormalGameMode::setScore(int score) {
    UserData.gameScore = score;
    displayScore(score, true);
}

void NormalGameMode::onUpdateScore() {
    UserGameData& d = UserData;
    displayScore(d.gameScore, true);
    // Each period best below the score is raised at once, during play. recordIndex keeps the last
    // one raised, so a score that beats periods 0, 1 and 4 leaves 4. It is not reset when a later
    // call raises nothing.
    for (int i = 0; i < UserGameData::kPeriodCount && i < static_cast<int>(d.historyScore.size()); ++i) {
        if (d.gameScore > d.historyScore[static_cast<size_t>(i)]) {
            d.historyScore[static_cast<size_t>(i)] = d.gameScore;
            recordIndex = i;
        }
    }
    if (recordIndex == 4) {
        allTimeBestBroken = true;
        if (gameLayer->produceModeAI) gameLayer->produceModeAI->setBreak(true);
        // Has to follow the loop above, because it compares the all-time best with the required
        // score.
        tryUpdateChallengeOpenState();
        // Moves the state up to 2 and saves once; a state of 2 or more is left as it is, so later
        // points in the game do not save again.
        if (d.rankRedTipsState <= 1) {
            d.rankRedTipsState = 2;
            d.save();
        }
    }
    // The tip appears once per period and game: the mark set here is cleared only by
    // saveGameData(true). It is left out while enterGameBattleCount is 0.
    if (recordIndex >= 0 && static_cast<size_t>(recordIndex) < d.breakHistoryScore.size() &&
        d.breakHistoryScore[static_cast<size_t>(recordIndex)] != 1 && d.enterGameBattleCount >= 1) {
        d.breakHistoryScore[static_cast<size_t>(recordIndex)] = 1;
        if (gameLayer->gameForm) {
            AnyParam p;
            p.add(DisplayNames::BreakIndex, recordIndex);
            gameLayer->gameForm->playAnimation(DisplayNames::BreakHistoryTips, p);
        }
    }
    // -1 names no period of the history panel: no best changed.
    if (recordIndex >= 0) displayHistoryScore(recordIndex, true);
}

// Opens the challenge once and for good; after that the first test ends every call.
void NormalGameMode::tryUpdateChallengeOpenState() {
    UserGameData& d = UserData;
    if (d.isOpenChallengeGameMode) return;
    const int required = RemoteConfig::getOpenDailyChallengeScore();
    if (d.getHistoryScore(4) < required) return;
    d.isOpenChallengeGameMode = true;
    // Stored before effect and sound, so the unlock is kept even if the game ends while they play.
    d.save();
    // The effect marks the challenge button; without the button it is left out.
    if (engine::Node* button = displayControl("bt3")) {
        auto* particles = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
        if (auto* group = particles->createParticleGroupByName(kChallengeEffect)) {
            // The button lies in the display and the effect in the play layer, so the button's
            // origin is carried over through world space.
            group->setPosition(gameLayer->convertToNodeSpace(button->convertToWorldSpace(engine::Vec2::ZERO)));
            gameLayer->addChild(group, kChallengeEffectZOrder);
        } else {
            engine::log("NormalGameMode::tryUpdateChallengeOpenState: no effect %s", kChallengeEffect);
        }
    }
    playSound("sounds/use_prop.mp3");
    displayChallengeButton(true, !d.isHasClickChallengeButton, required);
}

// ---- Per frame ----

void NormalGameMode::tryUpdateGameTime(float dt) {
    gameTimeAccumulator += dt;
    if (gameTimeAccumulator >= 1.f) {
        // Subtracts the second and does not reset to 0, so the remainder counts on. At most one
        // second is booked per frame: after a frame of 2.5 s, 1.5 remain and the next frame books
        // another.
        gameTimeAccumulator -= 1.f;
        if (UserData.gameTime < INT_MAX) ++UserData.gameTime;
    }
}

void NormalGameMode::onUpdate(float dt) {
    tryUpdateGameTime(dt);
    tryShowBlockLightEffect(dt);
}

void NormalGameMode::tryShowBlockLightEffect(float dt) {
    // The timer stands still once the game over has begun, so no cell starts to shine during it.
    if (gameOverStarted) return;
    lightEffectTimer += dt;
    if (lightEffectTimer < kLightEffectSeconds) return;
    lightEffectTimer -= kLightEffectSeconds;
    std::vector<ObjJewel*> used;
    gameLayer->blockMap.foreachMap([&](int, int, ObjJewel* cell) {
        if (gameLayer->blockMap.isFullWithBlock(cell)) used.push_back(cell);
    });
    if (used.empty()) return;
    // The share is rounded down but gives at least one cell, so a nearly empty board shines too.
    const int n = std::max(1, static_cast<int>(kLightEffectShare * static_cast<float>(used.size())));
    for (int i = 0; i < n && !used.empty(); ++i) {
        const size_t pick = static_cast<size_t>(std::rand()) % used.size();
        used[pick]->playLightEffect();
        // Removed after its turn, so that one cell does not shine twice in the same round.
        used.erase(used.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// ---- Dealing ----

void NormalGameMode::replaceAllMode(int type) {
    // Draws from a copy: the tray's stored colours are needed again for the next deal.
    std::vector<int> left = UserData.modeColors;
    for (int slot = 0; slot < gameLayer->modeManager.slotCount(); ++slot) {
        const int color = left.empty() ? 0 : drawFrom(left);
        gameLayer->produceNewMode(slot, type, false, toColor(color));
    }
}

// Exchanges only the pieces that cannot go down, each for a random type that fits the board as it
// is now. When no type fits, the tray stays unchanged. Colours are drawn with repeats, so two
// pieces may end up alike.
void NormalGameMode::replaceCantDownModes() {
    std::vector<int> fits, fitsNot;
    gameLayer->calculateCanFillToMapModeType(fits, fitsNot);
    for (int slot = 0; slot < gameLayer->modeManager.slotCount(); ++slot) {
        ObjMode* piece = gameLayer->modeManager.at(slot);
        if (!piece || fits.empty() || gameLayer->mapCheck.isObjModeCanDown(piece, 0)) continue;
        const int type = fits[static_cast<size_t>(std::rand()) % fits.size()];
        const int color = UserData.modeColors.empty()
                              ? ObjJewel::Blue
                              : UserData.modeColors[static_cast<size_t>(std::rand()) % UserData.modeColors.size()];
        gameLayer->produceNewMode(slot, type, false, toColor(color));
    }
    gameLayer->checkModeGrey();
}

// Clears the first n rows from y = 0 that hold at least one block, full or not; empty rows are
// passed over and do not count towards n. No points are added.
void NormalGameMode::disRow(int n) {
    MapCheck::CheckResult result;
    for (int y = 0; y < uiData::engineRow && static_cast<int>(result.fullRows.size()) < n; ++y) {
        bool any = false;
        for (int x = 0; x < uiData::engineCol; ++x) any = any || gameLayer->blockMap.isFullWithXY(x, y);
        if (!any) continue;
        result.fullRows.insert(y);
        // The origin makes no visible difference here, since the step of 0 below lets all cells
        // die at once.
        result.rowOrigin[y] = 0;
        for (int x = 0; x < uiData::engineCol; ++x) result.cellsToClear.insert({x, y});
    }
    deleteBlock(result, 0.f);
}

// ---- Debug ----

void NormalGameMode::onBible(const std::string& event, int value) {
    // Each event name stands for one direct change to the running game; an unknown name does
    // nothing.
    UserGameData& d = UserData;
    if (event == "EVENT_SETHIGHTESTSCORE" || event == "EVENT_ADDHIGHTESTSCORE") {
        // A stored list that is too short is replaced by zeros first, because entry 4 is
        // referenced right after.
        if (d.historyScore.size() < UserGameData::kPeriodCount) d.historyScore.assign(UserGameData::kPeriodCount, 0);
        int& best = d.historyScore[4];
        best = event == "EVENT_SETHIGHTESTSCORE" ? value : best + value;
        displayHistoryScore(4, true);
    } else if (event == "EVENT_SETSCORE") {
        setScore(value);
    } else if (event == "EVENT_ADDSCORE") {
        addScore(value);
    } else if (event == "EVENT_SOFTHARD") {
        bibleCreateSoftHardMode();
    } else if (event == "EVENT_DROP") {
        onContinuePlayADSuccess();
    }
}

// Deals like the second half of createMode, but with the types from softHard. The colours are
// tested first, so that a missing list does not leave the tray without new pieces.
void NormalGameMode::bibleCreateSoftHardMode() {
    std::vector<int> fits, fitsNot;
    gameLayer->calculateCanFillToMapModeType(fits, fitsNot);
    if (!hasModeColors(gameLayer->modeManager.slotCount())) drawModeColors();
    const std::vector<int> order = STools::RandomToVector(static_cast<int>(UserData.modeColors.size()));
    const std::vector<int> types = gameLayer->produceModeAI ? gameLayer->produceModeAI->softHard(1, fits) : std::vector<int>{};
    for (size_t j = 0; j < types.size() && j < order.size(); ++j)
        gameLayer->produceNewMode(static_cast<int>(j), types[j], false,
                                  toColor(UserData.modeColors[static_cast<size_t>(order[j])]));
    gameLayer->checkModeGrey();
}
