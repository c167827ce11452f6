// The daily challenge's set-up: the level's targets and forced pieces, the
// game's colours, the prepared board, the deals with their gems, the chained
// cells, the entry wave and the one-time guide to the leave button.
#include "modes/ChallengeGameMode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "foundation/DcUtil.h"
#include "foundation/RDDailyControl.h"
#include "foundation/RunDataManager.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UIManager.h"

namespace {

// The form name is used both to find controls inside the open game form and to create the guide's
// text.
constexpr const char* kDisplayForm = "newbattle";
constexpr const char* kTargetsPopup = "tips_other";

// While this is null, Rand falls back to std::rand. A source set here must not return negative
// numbers, since randBelow results are used as indexes.
ChallengeGameMode::RandSource randSource = nullptr;

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// rand() modulo n for a positive n.
int randBelow(int n) { return ChallengeGameMode::Rand() % n; }

// A number in the closed range; a reversed range gives its min without a draw.
int drawIn(const ChallengeGameMode::LevelGameData::Range& r) {
    if (r.max < r.min) return r.min;
    // The + 1 makes max reachable: a range of 1 to 3 adds 0, 1 or 2 to 1. A range with equal ends
    // still uses up one draw, which matters to a scripted source.
    return r.min + randBelow(r.max - r.min + 1);
}

// The whole text as a decimal int.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requiring ptr to reach the end refuses text with a tail, such as "12a". In that case out has
    // already been overwritten, so callers must look at the result first.
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void ChallengeGameMode::setRandSource(RandSource source) { randSource = source; }

int ChallengeGameMode::Rand() { return randSource ? randSource() : std::rand(); }

// ---- Set-up ----

void ChallengeGameMode::onInitPre(bool) {
    DcUtil::trackEvent("dailyChallenge", "enter", "1");
    // Without a level the targets and forced pieces are left as they were, fillFromPage is not
    // called and attachCollectJewel returns early.
    if (LevelData.getSelectedData()) {
        collectTargets = LevelData.getSelectedTarget();
        levelModes = LevelData.getPieces();
    } else {
        engine::log("ChallengeGameMode::onInitPre: no daily level %d loaded, an empty board", SelectLevel);
    }
    // Draws four colours without putting any back, so none is drawn twice from the list. If the
    // list runs out, 0 fills the rest, and jewelColors always ends with four entries. Later steps
    // index into it, so this must run before the board and the tray are made.
    std::vector<int> left = ObjJewel::GetAllColor();
    jewelColors.clear();
    for (int i = 0; i < 4; ++i) {
        if (left.empty()) {
            jewelColors.push_back(0);
            continue;
        }
        const size_t pick = static_cast<size_t>(randBelow(static_cast<int>(left.size())));
        jewelColors.push_back(left[pick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void ChallengeGameMode::layTiles(GameLayer& layer) {
    const bool nine = uiData::Is9x9();
    BlockMap::ForeachMap([&](int x, int y) {
        const char* frame = "img/block_di.png";
        // On a 9 by 9 board the tiles alternate by 3 by 3 box. Cell (4, 1) lies in box (1, 0),
        // whose numbers differ in parity, and gets block_di_2; cell (4, 4) lies in box (1, 1) and
        // gets block_di_1.
        if (nine) frame = ((x / 3) % 2) != ((y / 3) % 2) ? "img/block_di_2.png" : "img/block_di_1.png";
        layer.boardMap.setBoard(x, y, frame);
    });
}

void ChallengeGameMode::fillFromPage(BlockMap& map, const LevelGameData::LevelMeta& level, int colour) {
    map.foreachMap([&](int x, int y, ObjJewel* cell) {
        // pageAt takes the row first, hence y before x. Entries of 0 or below leave the cell
        // untouched.
        const int8_t entry = level.pageAt(y, x);
        if (entry <= 0) return;
        int p[4];
        // The page entry and the colour are packed into one cell id and unpacked again into p,
        // where the property names serve as indexes.
        ObjJewel::IdToProperty(LevelGameData::pageCellId(entry, colour), p);
        cell->setProperty({{ObjJewel::Used, p[ObjJewel::Used]},
                           {ObjJewel::Color, p[ObjJewel::Color]},
                           {ObjJewel::ChallengeJewel, p[ObjJewel::ChallengeJewel]},
                           {ObjJewel::Shell, p[ObjJewel::Shell]}});
    });
}

void ChallengeGameMode::initBoardAndBlockMap() {
    layTiles(*gameLayer);
    // A stored board takes precedence over the level's page, so a resumed game is not laid afresh.
    const std::vector<int>& grid = UserData.gridData;
    if (!grid.empty()) {
        // A stored board shorter than the board leaves the rest empty.
        gameLayer->blockMap.foreachMap([&](int x, int y, ObjJewel* cell) {
            // Stored cells lie row by row with a stride of 10, so cell (3, 2) is entry 23.
            const size_t i = static_cast<size_t>(y * 10 + x);
            cell->setId(i < grid.size() ? grid[i] : 0);
        });
        return;
    }
    // One colour is drawn for the whole page, not one per cell.
    const int colour = jewelColors.empty() ? 0 : jewelColors[static_cast<size_t>(randBelow(static_cast<int>(jewelColors.size())))];
    if (const LevelGameData::LevelMeta* level = LevelData.getSelectedData()) fillFromPage(gameLayer->blockMap, *level, colour);
}

std::vector<int> ChallengeGameMode::generatorTypes() {
    std::vector<int> fits, fitsNot;
    const int empty = gameLayer->blockMap.getEmptyCount();
    gameLayer->calculateCanFillToMapModeType(fits, fitsNot);
    // An empty list makes createMode deal no pieces at all, forced ones included, because its loop
    // stops at the end of this list.
    if (!gameLayer->produceModeAI) return {};
    return gameLayer->produceModeAI->createModeVec_softMode(0, empty, fits, fitsNot);
}

// Rebuilds the tray from one text per slot: a number holding colour * 1000 + type, then x_y_id
// parts for single cells. "2007,0_1_15" asks for type 7 in colour 2 and then gives cell (0, 1) the
// id 15. Damaged entries are passed over one by one, so the rest of the tray still comes back.
void ChallengeGameMode::restoreTray() {
    for (const auto& [slot, text] : UserData.modeData) {
        if (slot < 0 || slot >= gameLayer->modeManager.slotCount()) continue;
        const std::vector<std::string> parts = Tools::split(text, ",");
        int v = 0;
        if (parts.empty() || !parseInt(parts[0], v) || v < 0) continue;
        // A stored colour outside the six reads as the first.
        const int colour = v / 1000 >= ObjJewel::Blue && v / 1000 <= ObjJewel::Yellow ? v / 1000 : ObjJewel::Blue;
        gameLayer->produceNewMode(slot, v % 1000, false, static_cast<ObjJewel::JewelColor>(colour));
        // The piece is fetched again from the slot, since its cells can only be changed once it
        // exists; a slot left empty is skipped.
        ObjMode* piece = gameLayer->modeManager.at(slot);
        if (!piece) continue;
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].empty()) continue;
            const std::vector<std::string> block = Tools::split(parts[i], "_");
            int x = 0, y = 0, id = 0;
            // A block with missing parts, a non-number or a cell outside the
            // piece is skipped.
            if (block.size() != 3 || !parseInt(block[0], x) || !parseInt(block[1], y) || !parseInt(block[2], id)) continue;
            // The bounds come from the new piece, so a stored cell that does not fit its shape
            // cannot be written outside it.
            if (x < 0 || y < 0 || x >= piece->getColSpan() || y >= piece->getRowSpan()) continue;
            piece->setId(x, y, id);
        }
    }
}

void ChallengeGameMode::createMode(bool initial) {
    // Only the first deal may use the stored tray. Later deals, and a first one with nothing
    // stored, make new pieces.
    if (initial && !UserData.modeData.empty()) {
        restoreTray();
    } else {
        const std::vector<int> types = generatorTypes();
        // A shuffled order of indexes into jewelColors gives each slot of one deal a different
        // entry.
        const std::vector<int> order = STools::RandomToVector(static_cast<int>(jewelColors.size()));
        const int slots = std::min(gameLayer->modeManager.slotCount(), 3);
        for (int i = 0; i < slots && static_cast<size_t>(i) < types.size(); ++i) {
            int type = types[static_cast<size_t>(i)];
            // A forced piece replaces the generator's choice; -1 or a position past the list keeps
            // it. With levelModes {5, -1} and levelModeIndex 0, the first piece is type 5 and the
            // second is the generator's.
            if (levelModeIndex >= 0 && static_cast<size_t>(levelModeIndex) < levelModes.size() &&
                levelModes[static_cast<size_t>(levelModeIndex)] != -1)
                type = levelModes[static_cast<size_t>(levelModeIndex)];
            const int colour = static_cast<size_t>(i) < order.size() ? jewelColors[static_cast<size_t>(order[static_cast<size_t>(i)])] : 0;
            gameLayer->produceNewMode(i, type, !initial, static_cast<ObjJewel::JewelColor>(colour));
            // Moves on for each piece dealt, forced or not, so the list keeps its place across
            // deals.
            ++levelModeIndex;
        }
        // Gems are handed out only with a new deal. A restored tray skips this, so it neither
        // gains gems nor raises the created counts.
        attachCollectJewel(gameLayer->modeManager.getAllMode());
    }
    gameLayer->checkModeGrey();
}

// Counts gems on filled cells by their ChallengeJewel value. A value with no gem on the board has
// no entry, so readers must treat a missing key as 0.
std::map<int, int> ChallengeGameMode::getMapJewelCount() const {
    std::map<int, int> counts;
    gameLayer->blockMap.foreachMap([&](int, int, ObjJewel* cell) {
        if (gameLayer->blockMap.isFullWithBlock(cell) && cell->getProperty(ObjJewel::ChallengeJewel) != 0)
            ++counts[cell->getProperty(ObjJewel::ChallengeJewel)];
    });
    return counts;
}

// Draws how many gems this deal gets, keeps the rules that still allow one, picks rule ids by
// chance, adds or drops picks to reach that number, and attaches them to pieces. Without a level,
// with a number of 0 or with no rule left, the tray stays without new gems.
void ChallengeGameMode::attachCollectJewel(const std::vector<ObjMode*>& pieces) {
    const LevelGameData::LevelMeta* level = LevelData.getSelectedData();
    if (!level) return;
    const LevelGameData::JewelRuleMeta& rule = level->newborn;
    const std::map<int, int> onBoard = getMapJewelCount();

    const int n = drawIn(rule.range);
    if (n <= 0) return;

    struct Candidate {
        const LevelGameData::SingleJewelRuleMeta* rule;
        int weight;  // the running sum of the candidates' probabilities
    };
    std::vector<Candidate> candidates;
    int sum = 0;
    for (const LevelGameData::SingleJewelRuleMeta& r : rule.children) {
        const int made = createdJewels[r.id];  // a 0 entry for every rule
        // The board counts are keyed by the rule id without its lowest bit, so ids 4 and 5 both
        // look up 2.
        const auto b = onBoard.find(r.id >> 1);
        const int there = b == onBoard.end() ? 0 : b->second;
        if (made <= r.total && there < r.coexistence.max) {
            // Each candidate stores the sum so far. Probabilities 30 and 50 give weights 30 and
            // 80, and draws run from 0 to 79.
            sum += r.probability;
            candidates.push_back({&r, sum});
        }
    }
    if (candidates.empty()) return;

    // A draw modulo a sum of 0 picks nothing.
    auto draw = [sum]() { return sum > 0 ? randBelow(sum) : -1; };
    std::vector<int> picks;
    for (const Candidate& c : candidates) {
        // A rule with fewer gems created than its coexistence minimum is taken without a draw.
        // Otherwise a draw below its running sum takes it: with weights 30 and 80, a draw of 45
        // passes over the first and takes the second.
        bool taken = createdJewels[c.rule->id] < c.rule->coexistence.min;
        if (!taken) {
            const int d = draw();
            taken = d >= 0 && d < c.weight;
        }
        if (!taken) continue;
        const int k = drawIn(c.rule->range);
        for (int i = 0; i < k; ++i) picks.push_back(c.rule->id);
    }
    // The number missing is fixed before the loop, and each round makes one draw. When the
    // probabilities sum to 0 nothing can be drawn, and the deal keeps fewer than n picks.
    for (int missing = n - static_cast<int>(picks.size()); missing > 0; --missing) {
        const int d = draw();
        if (d < 0) continue;
        // The first running sum above the draw wins, which gives each rule a share equal to its
        // probability: with 30 and 80, a draw of 29 takes the first rule and 30 the second.
        for (const Candidate& c : candidates)
            if (c.weight > d) {
                picks.push_back(c.rule->id);
                break;
            }
    }
    // Surplus picks are dropped at random, since cutting from the end would always hit the later
    // rules.
    while (static_cast<int>(picks.size()) > n)
        picks.erase(picks.begin() + randBelow(static_cast<int>(picks.size())));

    for (int id : picks) {
        // Each gem tries the pieces in a fresh random order and goes to the first that can hold
        // one. If none can, the gem is lost and not counted, so createdJewels holds only attached
        // gems.
        for (int i : STools::RandomToVector(static_cast<int>(pieces.size()))) {
            ObjMode* piece = pieces[static_cast<size_t>(i)];
            if (!piece || !piece->canAttach()) continue;
            piece->attach(id);
            ++createdJewels[id];
            break;
        }
    }
}

void ChallengeGameMode::onInitEnd(bool fresh) {
    if (gameLayer->produceModeAI) gameLayer->produceModeAI->setOpenDeathMode(false);
    // Counts resumed games as well as fresh ones, and is saved at once so that leaving early does
    // not lose it.
    ++UserData.todayStartCount;
    UserData.save();
    if (!fresh) return;

    UIFormBaseGame* form = gameLayer->gameForm;
    // Touch stays off from here until onWaveEnd or its delayed step turns it on again. A path that
    // ends the entry without doing so would leave the form dead to touch.
    if (form) form->setTouchEnable(false);
    // The blocks are hidden first so that the wave can uncover them line by line.
    gameLayer->blockMap.setVisiable(false);
    gameLayer->boardMap.playWaveAnimation([this](int row) { gameLayer->blockMap.setColVisiable(row, true); },
                                          [this] { onWaveEnd(); });
    // Works on the cells laid by initBoardAndBlockMap, so the board must be filled by now.
    attachChain();
}

void ChallengeGameMode::onWaveEnd() {
    ui()->popUpFormByName(kTargetsPopup, false);
    UIFormBaseGame* form = gameLayer->gameForm;
    if (UserData.exitGuideCompleted) {
        if (form) form->setTouchEnable(true);
        return;
    }
    // The first-time player waits two more seconds with touch still off, so the guide appears
    // before any move can be made. The form is read from the layer again when the delay ends.
    gameLayer->runAction(engine::Sequence::create({engine::DelayTime::create(2.f), engine::CallFunc::create([this] {
                                                       showExitGuide();
                                                       if (UIFormBaseGame* f = gameLayer->gameForm) f->setTouchEnable(true);
                                                   })}));
}

DailyControlRow ChallengeGameMode::chainRow() {
    const orvel::RDDailyControl* control = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDDailyControl>();
    // The number of challenges finished this month selects the row; without the table the default
    // row applies.
    return control ? control->getData(UserData.getMonthFinishCount()) : orvel::RDDailyControl::DefaultData;
}

void ChallengeGameMode::attachChain() {
    const DailyControlRow row = chainRow();
    // -1 in both values means a board without chains.
    if (row.firstValue == -1 && row.secondValue == -1) return;

    BlockMap& map = gameLayer->blockMap;
    // Only cells with neither a shell nor a gem can be chained. The same test later skips cells
    // chained in an earlier round.
    auto plain = [](const ObjJewel* c) { return c->getProperty(ObjJewel::Shell) <= 0 && c->getProperty(ObjJewel::ChallengeJewel) <= 0; };
    std::vector<std::pair<int, int>> candidates;
    map.foreachMap([&](int x, int y, ObjJewel* cell) {
        if (map.isFullWithBlock(cell) && plain(cell)) candidates.emplace_back(x, y);
    });
    const float m = static_cast<float>(candidates.size());
    // Turns a percentage of the candidates into a number of cells, with 2 in place of anything
    // that rounds below 1. Of 40 candidates 20 percent is 8; of 10 candidates 3 percent is 0.3,
    // which rounds to 0 and becomes 2.
    auto count = [m](int percent) {
        const long c = std::lround(m / 100.f * static_cast<float>(percent));
        return c < 1 ? 2 : static_cast<int>(c);
    };
    int c1 = count(row.firstValue);
    int c2 = count(row.secondValue);

    // Each round starts from a random candidate and chains the plain cells of its linked area, so
    // chains appear in groups. The start is erased before its area is looked at, so the list
    // shrinks every round and the loop ends even if an area yields nothing.
    while (c1 + c2 > 0 && !candidates.empty()) {
        const size_t pick = static_cast<size_t>(randBelow(static_cast<int>(candidates.size())));
        const auto [tx, ty] = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        for (const engine::Vec2& at : gameLayer->mapCheck.getAreaLinkXY(engine::Vec2(static_cast<float>(tx), static_cast<float>(ty)))) {
            const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
            ObjJewel* cell = map.at(x, y);
            if (!cell || !plain(cell)) continue;
            // The first count is used up with shell value 1 before any cell gets value 2, so one
            // area can hold both.
            if (c1 > 0) {
                cell->setProperty(ObjJewel::Shell, 1);
                --c1;
            } else {
                cell->setProperty(ObjJewel::Shell, 2);
                if (c2 > 0) --c2;
            }
            // A chained cell leaves the list so that it cannot become the start of a later round.
            candidates.erase(std::remove(candidates.begin(), candidates.end(), std::make_pair(x, y)), candidates.end());
            // Stops inside an area once both counts are spent, which can leave the area partly
            // chained.
            if (c1 + c2 == 0) break;
        }
    }
}

void ChallengeGameMode::showExitGuide() {
    UIFormBaseGame* form = gameLayer->gameForm;
    kx::UIBase* leave = form ? form->findChildByName(kDisplayForm, "bt3") : nullptr;
    // Returning here leaves exitGuideCompleted false, so the guide is tried again after the next
    // fresh entry.
    if (!leave) {
        engine::log("ChallengeGameMode::showExitGuide: the display has no leave button bt3, no guide");
        return;
    }
    GuideMaskLayer* mask = GuideMaskLayer::Create();
    if (!mask) return;
    mask->setLockDelayTime(0.3f);
    mask->setIsCanTouchAnyPostion(true);
    // The guide counts as done only when the player clicks, and the save makes that last; if the
    // game is closed before the click, it is shown again.
    mask->setOnClickCallback([] {
        UserData.exitGuideCompleted = true;
        UserData.save();
    });
    // The form may be destroyed during the half-second delay, so the closure checks this token
    // before it touches the pointer. The mask needs no token because the action runs on the mask
    // itself.
    const kx::WeakLifeToken formAlive = form->getLifeToken();
    mask->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([mask, form, formAlive] {
                                                  // Without its anchor the guide's text is left out.
                                                  kx::UIBase* anchor = formAlive.expired() ? nullptr : form->findChildByName(kDisplayForm, "or27");
                                                  if (!anchor) return;
                                                  if (kx::UIBase* text = ui()->createUIControlByName(kDisplayForm, "tb7", true)) {
                                                      text->setPosition(anchor->getWorldPosition());
                                                      mask->addChild(text);
                                                  }
                                              })}));
    // The marked area is built from the leave button's position and size at this moment, so a
    // later move of the button is not followed.
    mask->start(GuideMaskLayer::rectAround(leave->getWorldPosition(), leave->getContentSize()));
}

// Clearing empties the stored board and tray, so the next entry lays the level's page and deals
// new pieces. Either way the whole record is written as it stands at the call.
void ChallengeGameMode::saveGameData(bool clear) {
    if (clear) {
        UserData.gridData.clear();
        UserData.modeData.clear();
    }
    UserData.save();
}
