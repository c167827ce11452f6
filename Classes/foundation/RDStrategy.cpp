/*
 * Picks a piece pool by score and board value and deals from it. init() loads the strategies in
 * row order, a lookup takes the first match, and the deal draws ids from one of its modules and
 * shuffles them. The dealing functions are static and work on the strategy passed in, so another
 * table can use them with its own. Given draws and a seed make a deal repeatable, while the plain
 * form relies on rand() and the clock.
 */
#include "foundation/RDStrategy.h"

#include <cstdlib>
#include <random>
#include <tuple>

#include "engine/base/Clock.h"
#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RDStrategy::init() {
    const int rows = data().getDataCountByType(kType);
    for (int r = 0; r < rows; ++r) {
        Strategy s;
        std::tie(s.lowScore, s.highScore) = rangeAt(kType, r, 0);
        std::tie(s.lowValue, s.highValue) = rangeAt(kType, r, 1);
        s.modules = modulesAt(kType, r);
        _strategies.push_back(std::move(s));
    }
    return true;
}

const Strategy* RDStrategy::getStrategy(int score, int value) const {
    if (_strategies.empty()) return nullptr;
    for (const Strategy& s : _strategies) {
        // Upper ends are excluded, so adjoining score ranges 0,100 and 100,200 do not overlap: 100
        // belongs to the second.
        if (s.lowScore <= score && score < s.highScore && s.lowValue <= value && value < s.highValue)
            return &s;
    }
    // Row 0 doubles as the default, so its place in the table matters.
    return &_strategies.front();
}

std::vector<int> RDStrategy::getModuleBlockId(int score, int value) const {
    return dealFrom(getStrategy(score, value));
}

std::vector<int> RDStrategy::getModuleBlockId(int score, int value, const Draw& draw, uint32_t seed) const {
    return dealFrom(getStrategy(score, value), draw, seed);
}

std::vector<int> RDStrategy::getBaseModuleBlockId() const {
    if (_strategies.empty() || _strategies.front().modules.empty()) return {};
    return _strategies.front().modules.front().list0;
}

uint32_t RDStrategy::clockSeed() {
    return static_cast<uint32_t>(static_cast<uint64_t>(engine::Clock::nowMicros()) & 0xffffffffu);
}

namespace {

// One id of each list of a module drawn from the strategy, unshuffled.
std::vector<int> drawModule(const Strategy* strategy, const RDStrategy::Draw& draw) {
    std::vector<int> ids;
    if (!strategy || strategy->modules.empty()) return ids;
    // Draws 5, 7, 2, 4 with three modules and lists of four ids take module 2, then the ids at 3,
    // 2 and 0.
    const BlockModule& module = strategy->modules[static_cast<size_t>(draw()) % strategy->modules.size()];
    for (const std::vector<int>* list : {&module.list0, &module.list1, &module.list2}) {
        // An empty list uses up no draw, and skipping it keeps the modulo below from dividing by
        // zero.
        if (list->empty()) continue;
        ids.push_back((*list)[static_cast<size_t>(draw()) % list->size()]);
    }
    return ids;
}

}  // namespace

std::vector<int> RDStrategy::dealFrom(const Strategy* strategy) {
    // The clock is read after the module's draws.
    std::vector<int> ids = drawModule(strategy, [] { return std::rand(); });
    if (!ids.empty()) shuffle(ids, clockSeed());
    return ids;
}

std::vector<int> RDStrategy::dealFrom(const Strategy* strategy, const Draw& draw, uint32_t seed) {
    std::vector<int> ids = drawModule(strategy, draw);
    shuffle(ids, seed);
    return ids;
}

void RDStrategy::shuffle(std::vector<int>& ids, uint32_t seed) {
    if (ids.size() < 2) return;
    uint32_t s = seed % 2147483647u;
    // A multiplicative generator would stay at state 0 for good, so seeds such as 0 and 2147483647
    // become 1.
    if (s == 0) s = 1;
    std::minstd_rand generator(s);
    const int last = static_cast<int>(ids.size()) - 1;
    for (int i = 0; i < last; ++i) {
        // Picking from i onward, i included, gives each order the same chance: three ids have 3 x
        // 2 picks for 6 orders. The distribution's method is up to the standard library, so
        // another one may order the same seed differently.
        std::uniform_int_distribution<int> pick(i, last);
        std::swap(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(pick(generator))]);
    }
}

}  // namespace orvel
