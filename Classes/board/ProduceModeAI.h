#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "foundation/RemoteConfig.h"

class BoardContext;

// The next-pieces generator of one play layer: the three types of every new
// tray. A module of the designer pools for the score and the free space, no
// repeat of the last set and no set of one kind of line; a protected start
// that deals nothing that fits nowhere; a forced long piece after several
// deals without a clear; and, with a chance that grows deal by deal, a
// combination that is hard for the board, found by simulating drops. Every
// draw of a deal comes from one random source, so a fixed source and board
// give the same deal.
class ProduceModeAI {
public:
    // Where a deal's randomness comes from: `draw` gives a non-negative
    // number (C rand() by default), `seed` the final shuffle's seed (the
    // clock's microseconds, low 32 bits, by default).
    struct RandomSource {
        std::function<int()> draw;
        std::function<uint32_t()> seed;
    };

    // Candidate hard combinations of a board.
    class SoftHardData {
    public:
        struct Data {
            int type = 0;
            std::array<int, 2> others{};             // other1, other2
            std::pair<int, float> rate1, rate2;      // each other type's share of placements
            float hardness = 0.f;                    // rate1 + rate2
            std::array<int, 3> all{};                // type, other1, other2

            Data(int type, int other1, float r1, int other2, float r2);
            Data(const Data&) = default;
            Data& operator=(const Data&) = default;
            float rateOf(int other) const { return other == rate1.first ? rate1.second : rate2.second; }
            // "SoftHardData types:%d,%d,%d rates:%f,%f"
            void debugPrint() const;
        };

        // For every pair of keys (ascending) whose rates (first / second;
        // 0 for a second of 0) add up to at least `threshold`, an entry.
        void readMapCheckResult(int type, const std::map<int, std::pair<int, int>>& counts, float threshold);
        // Copies of the entries of the type whose two others are `two` as a multiset.
        std::vector<Data> getWithType(int type, const std::vector<int>& two) const;
        // Hardest first; equal hardness keeps the order of arrival.
        void sort();
        const std::vector<Data>& getDatas() const { return _datas; }

    private:
        std::vector<Data> _datas;
    };

    // The long straight pieces, in drawing order.
    static const std::vector<int> _longLineVec;

    ProduceModeAI();

    void setGameLayer(BoardContext* layer) { _layer = layer; }
    void setGameCounter(int count) { gameCounter = count; }
    void setDeathModeConfig(const RemoteConfig::DeathModeConfig& config) { deathMode = config; }
    void setModePolicyConfig(const RemoteConfig::ModePolicyConfig& config) { modePolicy = config; }
    void setOpenDeathMode(bool open) { openDeathMode = open; }
    void setBreak(bool broken) { bestBroken = broken; }
    void setRandomSource(RandomSource source);
    void resetLoop() { roundsWithoutClear = 0; }
    void reset() { pressure = 0.f; }
    // One pressure step (by high once the best is beaten, else by low;
    // nothing while the death mode is closed).
    void updateData();

    // min(start + step x gameCounter, end), in 64 bits, clamped to int.
    int protectedScore() const;

    // The types of the next tray (at least engineModeCount of them).
    std::vector<int> createModeVec_softMode(int score, int emptyCount, const std::vector<int>& fits,
                                            const std::vector<int>& nowhere);
    // The older deal: no hard combinations.
    std::vector<int> createModeVec(int score, int emptyCount, const std::vector<int>& fits,
                                   const std::vector<int>& nowhere);
    // Three types of the pool that are hard for the board, in a random order,
    // or nothing.
    std::vector<int> softHard(int hardLevel, const std::vector<int>& pool);

    std::vector<int> getBaseModuleBlockIds() const;
    std::vector<int> getModuleBlockIds(int score, int emptyCount);

    // The list equals lastModes as a multiset (lastModes is sorted in place).
    bool isSameWithModeVec(const std::vector<int>& list);
    // The rejection test: same as the last set, empty, all equal, all
    // horizontal lines or all vertical lines.
    bool isSimilar(const std::vector<int>& list);
    static bool isAllCannotFillToMap(const std::vector<int>& list, const std::vector<int>& nowhere);
    static bool isAllSameInModeVec(const std::vector<int>& list);
    static bool isAllRowLine(const std::vector<int>& list);
    static bool isAllColLine(const std::vector<int>& list);

    int gameCounter = 0;
    float pressure = 0.f;
    bool bestBroken = false;
    bool openDeathMode = true;
    std::vector<int> lastModes;
    int roundsWithoutClear = 0;
    RemoteConfig::DeathModeConfig deathMode;
    RemoteConfig::ModePolicyConfig modePolicy;

private:
    static constexpr int kMaxRounds = 10000;

    int draw() { return _random.draw(); }
    // A fitting type drawn from the list, or 0 (and no draw) for none.
    int drawFitting(const std::vector<int>& fits, bool* drew);
    // Steps 1 and 2 of a deal: the base set.
    std::vector<int> baseSet(int score, int emptyCount);
    // The module of the score and free space into `out` (no allocation once
    // `out` has room).
    void moduleInto(int score, int emptyCount, std::vector<int>& out);
    // Step 3: no type that fits nowhere.
    void protect(std::vector<int>& set, const std::vector<int>& fits, const std::vector<int>& nowhere);
    // Step 5: pressure, long piece, repair.
    void normalDeal(std::vector<int>& set, const std::vector<int>& fits, const std::vector<int>& nowhere);
    void shuffle(std::vector<int>& set);

    BoardContext* _layer = nullptr;
    RandomSource _random;
    std::vector<int> _sortBuffer;
};
