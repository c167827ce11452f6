/*
 * Chooses the piece types of the next deal. Both createModeVec variants start from baseSet, then
 * either replace types that fit nowhere, while the score is below the protected limit, or go
 * through normalDeal, and shuffle at the end. The soft variant can instead overwrite the set with
 * a combination from softHard, which ranks simulated drops on the board. The last base set, the
 * count of deals since a clear and the pressure live on between deals, so the result depends on
 * earlier calls as well as on the arguments.
 */
#include "board/ProduceModeAI.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>

#include "board/BoardContext.h"
#include "board/MapCheck.h"
#include "board/ModeManager.h"
#include "board/PieceTypes.h"
#include "engine/base/Log.h"
#include "foundation/RDDailyShowPlan.h"
#include "foundation/RDStrategy.h"
#include "foundation/RunDataManager.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"

// The braces hold two iterators, so the vector copies the whole range. Its order decides what a
// draw means: a draw of 5 gives 5 % 4 = 1, type 21.
const std::vector<int> ProduceModeAI::_longLineVec = {PieceTypes::LongLinePool.begin(), PieceTypes::LongLinePool.end()};

namespace {

// Least sum of two rates that counts as hard: 0.8 + 0.5 passes, 0.6 + 0.5 does not.
constexpr float kHardThreshold = 1.2f;
constexpr size_t kLoggedEntries = 10;

bool contains(const std::vector<int>& list, int type) { return std::find(list.begin(), list.end(), type) != list.end(); }

orvel::RunDataManager* runData() { return kx::SingletonT<orvel::RunDataManager>::getInstance(); }

}  // namespace

// ---- SoftHardData ----

ProduceModeAI::SoftHardData::Data::Data(int t, int other1, float r1, int other2, float r2)
    : type(t), others{other1, other2}, rate1{other1, r1}, rate2{other2, r2}, hardness(r1 + r2), all{t, other1, other2} {}

void ProduceModeAI::SoftHardData::Data::debugPrint() const {
    engine::log("SoftHardData types:%d,%d,%d rates:%f,%f", all[0], all[1], all[2], static_cast<double>(rate1.second),
                static_cast<double>(rate2.second));
}

void ProduceModeAI::SoftHardData::readMapCheckResult(int type, const std::map<int, std::pair<int, int>>& counts,
                                                     float threshold) {
    std::vector<std::pair<int, float>> rates;
    rates.reserve(counts.size());
    for (const auto& [key, count] : counts)
        rates.emplace_back(key, count.second == 0 ? 0.f : static_cast<float>(count.first) / static_cast<float>(count.second));
    for (size_t i = 0; i < rates.size(); ++i)
        for (size_t j = i + 1; j < rates.size(); ++j)
            if (rates[i].second + rates[j].second >= threshold)
                _datas.emplace_back(type, rates[i].first, rates[i].second, rates[j].first, rates[j].second);
}

std::vector<ProduceModeAI::SoftHardData::Data> ProduceModeAI::SoftHardData::getWithType(
    int type, const std::vector<int>& two) const {
    std::vector<Data> out;
    for (const Data& d : _datas)
        if (d.type == type && STools::IsContain(std::vector<int>(d.others.begin(), d.others.end()), two)) out.push_back(d);
    return out;
}

void ProduceModeAI::SoftHardData::sort() {
    std::stable_sort(_datas.begin(), _datas.end(), [](const Data& a, const Data& b) { return a.hardness > b.hardness; });
}

// ---- ProduceModeAI ----

ProduceModeAI::ProduceModeAI() { setRandomSource({}); }

// Each missing half gets its own default, so a caller may replace just one. Calling an empty
// std::function throws, and the deal code calls both without a check.
void ProduceModeAI::setRandomSource(RandomSource source) {
    _random = std::move(source);
    if (!_random.draw) _random.draw = [] { return std::rand(); };
    if (!_random.seed) _random.seed = [] { return orvel::RDStrategy::clockSeed(); };
}

void ProduceModeAI::updateData() {
    if (!deathMode.open) return;
    pressure += static_cast<float>(bestBroken ? deathMode.high : deathMode.low);
}

int ProduceModeAI::protectedScore() const {
    // The product is formed in 64 bits because step times counter can exceed an int. With start
    // 1000, step 200, counter 5 and end 1500, the raw 2000 is capped to 1500.
    const long long raw = static_cast<long long>(modePolicy.start) +
                          static_cast<long long>(modePolicy.step) * static_cast<long long>(gameCounter);
    const long long capped = std::min(raw, static_cast<long long>(modePolicy.end));
    return static_cast<int>(std::clamp<long long>(capped, INT_MIN, INT_MAX));
}

// A missing data table gives an empty pool, which baseSet answers by filling with type 0.
std::vector<int> ProduceModeAI::getBaseModuleBlockIds() const {
    switch (uiData::CurrentGameMode) {
        case 0:
            if (auto* t = runData()->findData<orvel::RDStrategy>()) return t->getBaseModuleBlockId();
            return {};
        case 1:
            if (auto* t = runData()->findData<orvel::RDDailyShowPlan>()) return t->getBaseModuleBlockId();
            return {};
        default: return {0, 1, 2};
    }
}

// Unlike the base pool, this uses up randomness: the draw function is handed on and a seed is
// taken on each call in modes 0 and 1. A replayed source has to supply both in the same order.
std::vector<int> ProduceModeAI::getModuleBlockIds(int score, int emptyCount) {
    switch (uiData::CurrentGameMode) {
        case 0:
            if (auto* t = runData()->findData<orvel::RDStrategy>())
                return t->getModuleBlockId(score, emptyCount, _random.draw, _random.seed());
            return {};
        case 1:
            if (auto* t = runData()->findData<orvel::RDDailyShowPlan>())
                return t->getModuleBlockId(emptyCount, _random.draw, _random.seed());
            return {};
        default: return {0, 1, 2};
    }
}

void ProduceModeAI::moduleInto(int score, int emptyCount, std::vector<int>& out) {
    if (uiData::CurrentGameMode == 0 || uiData::CurrentGameMode == 1) {
        out = getModuleBlockIds(score, emptyCount);
        return;
    }
    // Assigning in place reuses the room that baseSet reserved, so repeated rounds need no new
    // memory.
    out.assign({0, 1, 2});
}

bool ProduceModeAI::isSameWithModeVec(const std::vector<int>& list) {
    std::sort(lastModes.begin(), lastModes.end());
    // The candidate is sorted as a copy because its order must survive the comparison. A list
    // {2,0,1} counts as the same as {0,1,2}.
    _sortBuffer.assign(list.begin(), list.end());
    std::sort(_sortBuffer.begin(), _sortBuffer.end());
    return _sortBuffer == lastModes;
}

bool ProduceModeAI::isAllCannotFillToMap(const std::vector<int>& list, const std::vector<int>& nowhere) {
    return std::all_of(list.begin(), list.end(), [&](int t) { return contains(nowhere, t); });
}

bool ProduceModeAI::isAllSameInModeVec(const std::vector<int>& list) {
    // The first element is read only inside the predicate, which never runs for an empty list;
    // such a list gives true.
    return std::all_of(list.begin(), list.end(), [&](int t) { return t == list.front(); });
}

bool ProduceModeAI::isAllRowLine(const std::vector<int>& list) {
    // {2,4,19} is all horizontal and gets rejected, while {2,4,1} passes because 1 is vertical.
    return std::all_of(list.begin(), list.end(), [](int t) { return PieceTypes::contains(PieceTypes::RowLineTypes, t); });
}

bool ProduceModeAI::isAllColLine(const std::vector<int>& list) {
    return std::all_of(list.begin(), list.end(), [](int t) { return PieceTypes::contains(PieceTypes::ColLineTypes, t); });
}

bool ProduceModeAI::isSimilar(const std::vector<int>& list) {
    return list.empty() || isSameWithModeVec(list) || isAllSameInModeVec(list) || isAllRowLine(list) ||
           isAllColLine(list);
}

// The flag is only ever raised here, so the caller must clear it before each pass.
int ProduceModeAI::drawFitting(const std::vector<int>& fits, bool* drew) {
    if (fits.empty()) return 0;
    *drew = true;
    // A draw of 17 with five fitting types picks index 2.
    return fits[static_cast<size_t>(draw()) % fits.size()];
}

std::vector<int> ProduceModeAI::baseSet(int score, int emptyCount) {
    const std::vector<int> pool = getBaseModuleBlockIds();
    // A negative count would turn into a huge size_t and the fill loop would not end in practice.
    const size_t count = static_cast<size_t>(std::max(uiData::engineModeCount, 0));
    std::vector<int> set;
    set.reserve(8);
    // The round limit ends the search when no candidate passes, and the last one is then used as
    // it is. A module longer than the count is kept whole; a shorter one is filled from the base
    // pool.
    for (int round = 0; round < kMaxRounds; ++round) {
        moduleInto(score, emptyCount, set);
        while (set.size() < count) set.push_back(pool.empty() ? 0 : pool[static_cast<size_t>(draw()) % pool.size()]);
        if (!isSimilar(set)) break;
    }
    // Counted before the long piece test in normalDeal, so that test already includes the current
    // deal.
    ++roundsWithoutClear;
    // Stored before any repair, long piece or hard combination. Later similarity tests in this
    // deal, and those of the next one, therefore compare with the base set and not with what was
    // finally dealt.
    lastModes = set;
    return set;
}

// Only types listed as fitting nowhere are replaced, each in its own place. With set {5,20,7},
// nowhere {20}, fits {7,9} and a draw of 3, 20 becomes fits[1] and the set is {5,9,7}. With no
// fitting type the replacement is 0 and the loop ends after one pass.
void ProduceModeAI::protect(std::vector<int>& set, const std::vector<int>& fits, const std::vector<int>& nowhere) {
    for (int pass = 0; pass < kMaxRounds; ++pass) {
        bool drew = false;
        for (int& t : set)
            if (contains(nowhere, t)) t = drawFitting(fits, &drew);
        // A pass that drew nothing would be repeated unchanged.
        if (!drew || !isSimilar(set)) return;
    }
}

void ProduceModeAI::normalDeal(std::vector<int>& set, const std::vector<int>& fits, const std::vector<int>& nowhere) {
    // Pressure grows only on this path; protected deals and attempts at a hard combination leave
    // it out.
    updateData();
    if (roundsWithoutClear >= 5) {
        const int chance = draw() % 100;
        // At 5 deals the limit is 5 * 50 - 200 = 50, an even chance; at 6 it is 100, which every
        // draw from 0 to 99 stays below.
        if (chance < roundsWithoutClear * 50 - 200 && !set.empty()) {
            set[0] = _longLineVec[static_cast<size_t>(draw()) % _longLineVec.size()];
            roundsWithoutClear = 0;
        }
    }
    // Repair starts only when every type fits nowhere; one fitting type is enough to leave the set
    // alone. The empty test must come first, since the check is true for an empty list and the
    // body writes to the first element.
    for (int i = 0; i < kMaxRounds && !set.empty() && isAllCannotFillToMap(set, nowhere); ++i) {
        bool drew = false;
        // This is the slot the long piece takes, so a long piece that was just forced can be
        // replaced again.
        set[0] = drawFitting(fits, &drew);
        if (!drew || !isSimilar(set)) break;
    }
}

// The order depends on the seed alone and uses no draw.
void ProduceModeAI::shuffle(std::vector<int>& set) { orvel::RDStrategy::shuffle(set, _random.seed()); }

std::vector<int> ProduceModeAI::createModeVec_softMode(int score, int emptyCount, const std::vector<int>& fits,
                                                       const std::vector<int>& nowhere) {
    std::vector<int> set = baseSet(score, emptyCount);
    if (openDeathMode && score < protectedScore()) {
        protect(set, fits, nowhere);
    } else {
        // Level 2 starts above the stage score; a score equal to it is still level 1.
        const int hardLevel = deathMode.stageScore < score ? 2 : 1;
        // Drawn before the death mode is tested, so the flag does not shift the later draws of a
        // replayed source.
        const int r = draw();
        // Pressure works as a percentage: 30 is above the remainders 0 to 29, so 30 draws in 100
        // pass. At 0 none pass, and above 99 all do.
        if (openDeathMode && pressure > static_cast<float>(r % 100)) {
            // A combination needs three types. With fewer, or when softHard finds nothing, the
            // base set stays and the pressure is kept, so the next unprotected deal has the same
            // chance again.
            if (fits.size() >= 3) {
                const std::vector<int> hard = softHard(hardLevel, fits);
                if (!hard.empty()) {
                    for (size_t i = 0; i < hard.size() && i < set.size() &&
                                       i < static_cast<size_t>(std::max(uiData::engineModeCount, 0));
                         ++i)
                        set[i] = hard[i];
                    // Reset only once a combination was really placed.
                    pressure = 0.f;
                }
            }
        } else {
            normalDeal(set, fits, nowhere);
        }
    }
    shuffle(set);
    return set;
}

std::vector<int> ProduceModeAI::createModeVec(int score, int emptyCount, const std::vector<int>& fits,
                                              const std::vector<int>& nowhere) {
    std::vector<int> set = baseSet(score, emptyCount);
    if (openDeathMode && score < protectedScore()) {
        engine::log("IntoEasyMode score:%d start:%d end:%d", score, modePolicy.start, protectedScore());
        protect(set, fits, nowhere);
    } else {
        // In this variant the level goes into the log only, and the pressure logged is the value
        // before normalDeal raises it.
        const int hardLevel = deathMode.stageScore < score ? 2 : 1;
        engine::log("IntoHardMode score:%d hardLevel:%d hardRate:%d Probability:%f", score, hardLevel,
                    static_cast<int>(pressure), static_cast<double>(pressure));
        normalDeal(set, fits, nowhere);
    }
    shuffle(set);
    return set;
}

// Returns nothing without a layer or its map check, and also when no entry qualifies, so callers
// must handle an empty result.
std::vector<int> ProduceModeAI::softHard(int hardLevel, const std::vector<int>& pool) {
    MapCheck* check = _layer ? _layer->getMapCheck() : nullptr;
    if (!check) return {};
    SoftHardData data;
    // Each type's drops against the pool's other types, the board read once.
    std::vector<std::map<int, std::pair<int, int>>> counts;
    check->getPoolDownAfterCantDownModeTypes(pool, counts, 0);
    // The counts are matched to the pool by position, so entry i must belong to pool[i].
    for (size_t i = 0; i < pool.size(); ++i) data.readMapCheckResult(pool[i], counts[i], kHardThreshold);
    // From here on the entries must not change, because the heap holds indices into them and the
    // sorted list holds pointers.
    const std::vector<SoftHardData::Data>& entries = data.getDatas();
    // Entries in hardness order, ties in arrival order (what a stable sort
    // gives), taken one by one only as far as needed.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Says that a comes after b: it is less hard, or equally hard but arrived later. Hardness 1.3,
    // 1.5, 1.5 therefore comes out as indices 1, 2, 0.
    auto harder = [&](size_t a, size_t b) {
        return entries[a].hardness != entries[b].hardness ? entries[a].hardness < entries[b].hardness : a > b;
    };
    std::make_heap(order.begin(), order.end(), harder);
    auto end = order.end();
    auto next = [&]() -> const SoftHardData::Data* {
        if (end == order.begin()) return nullptr;
        // pop_heap moves the top to the last place of the range; only after the end steps back
        // does it point at that entry, with a valid heap left before it.
        std::pop_heap(order.begin(), end, harder);
        --end;
        return &entries[*end];
    };
    engine::log("SoftHard count:%d", static_cast<int>(entries.size()));
    std::vector<const SoftHardData::Data*> sorted;
    // Entries taken for the log are kept in the sorted list, so the search below still starts from
    // the hardest.
    for (size_t i = 0; i < kLoggedEntries; ++i) {
        const SoftHardData::Data* d = next();
        if (!d) break;
        d->debugPrint();
        sorted.push_back(d);
    }
    engine::log("......");
    // Pops further entries only when the search passes those already taken. The null at the end is
    // what stops the loops below.
    auto entryAt = [&](size_t i) -> const SoftHardData::Data* {
        while (sorted.size() <= i) {
            const SoftHardData::Data* d = next();
            if (!d) return nullptr;
            sorted.push_back(d);
        }
        return sorted[i];
    };

    std::vector<int> last;
    // Without a tray the list stays empty, its size never matches the three types, and no entry
    // counts as a repeat.
    if (ModeManager* tray = _layer->getModeManager()) last = tray->getLastModeTypes();
    auto repeatsLast = [&](const SoftHardData::Data& d) {
        return d.all.size() == last.size() && STools::IsContain(std::vector<int>(d.all.begin(), d.all.end()), last);
    };

    const SoftHardData::Data* winner = nullptr;
    if (hardLevel == 1) {
        // The order is hardest first, so the first entry that doesn't repeat the last tray wins.
        for (size_t i = 0; const SoftHardData::Data* d = entryAt(i); ++i)
            if (!repeatsLast(*d)) {
                winner = d;
                break;
            }
    } else if (hardLevel == 2 && entries.size() >= 2) {
        // The combination must be hard seen from one of its other types too.
        std::set<std::tuple<int, int, int>> index;
        // The two other types are stored smaller first, so a lookup does not depend on their
        // order.
        for (const SoftHardData::Data& d : entries)
            index.emplace(d.type, std::min(d.others[0], d.others[1]), std::max(d.others[0], d.others[1]));
        auto hardFrom = [&](int type, int a, int b) { return index.count({type, std::min(a, b), std::max(a, b)}) > 0; };
        for (size_t i = 0; const SoftHardData::Data* d = entryAt(i); ++i) {
            if (repeatsLast(*d)) continue;
            const int t = d->type, o1 = d->others[0], o2 = d->others[1];
            // For type 4 with others 7 and 9, there must also be an entry for 7 with 4 and 9, or
            // for 9 with 4 and 7.
            if (hardFrom(o1, t, o2) || hardFrom(o2, t, o1)) {
                winner = d;
                break;
            }
        }
    }
    if (!winner) return {};
    // The winner's types in a random order, drawn from this generator's source.
    std::vector<int> left = {0, 1, 2}, result;
    while (!left.empty()) {
        // Picks without putting back. Draws 4, 3 and 0 give positions 1, 2 and 0 of the winner.
        // The last pick has one choice left but still uses a draw.
        const size_t pick = static_cast<size_t>(draw()) % left.size();
        result.push_back(winner->all[static_cast<size_t>(left[pick])]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return result;
}
