#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/RDDelegate.h"
#include "foundation/Strategy.h"

namespace orvel {

// The endless mode's piece pools by score and board value (designer table 2).
class RDStrategy : public RDDelegate {
public:
    static constexpr int kType = 2;

    using RDDelegate::RDDelegate;
    bool init() override;
    ~RDStrategy() override = default;

    // The first strategy with lowScore <= score < highScore and
    // lowValue <= value < highValue; the first one when none matches; null
    // for an empty table.
    const Strategy* getStrategy(int score, int value) const;
    // Draws a non-negative number (C rand() by default).
    using Draw = std::function<int()>;

    // One id from each list of a random module of that strategy, shuffled.
    std::vector<int> getModuleBlockId(int score, int value) const;
    // The same with the draws and the shuffle's seed given.
    std::vector<int> getModuleBlockId(int score, int value, const Draw& draw, uint32_t seed) const;
    // List 0 of the first module of the first strategy.
    std::vector<int> getBaseModuleBlockId() const;

    const std::vector<Strategy>& getStrategies() const { return _strategies; }

    // The deal of a strategy: module number rand() % modules, then one id of
    // each of its lists (rand() % length, in list order), shuffled by a
    // minimal-standard generator seeded from the clock's microseconds. A
    // null strategy, one without modules, or an empty list gives nothing
    // (for that list).
    static std::vector<int> dealFrom(const Strategy* strategy);
    static std::vector<int> dealFrom(const Strategy* strategy, const Draw& draw, uint32_t seed);
    // The shuffle's seed of the plain forms: the clock's microseconds, low 32 bits.
    static uint32_t clockSeed();
    // The uniform forward shuffle of the deal, with the given seed.
    static void shuffle(std::vector<int>& ids, uint32_t seed);

private:
    std::vector<Strategy> _strategies;
};

}  // namespace orvel
