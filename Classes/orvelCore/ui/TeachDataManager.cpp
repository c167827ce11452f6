/*
 * Reads tutorial step types and the steps built from them out of a binary stream, and answers
 * lookups by teach, step and position. Parameter values are stored once per kind in shared pools,
 * and a step holds only indices into them. The step types must be read first, since they alone
 * tell how many bytes each value of a step takes. Loading appends to what is already held, and a
 * load that returns false leaves the parts read so far in place. Lookups that find nothing return
 * fixed fallback values.
 */
#include "orvelCore/ui/TeachDataManager.h"

#include <map>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {

// The getters return references, so their fallbacks have to outlive the call.
const TeachData kEmptyStep;
const std::string kEmptyString;
const engine::Rect kZeroRect;
const engine::Vec2 kZeroPoint;
const std::vector<int> kNoAnimation = {-1, -1};

// Numbers the values of one pool by first appearance while one file loads;
// a new value gets the pool's current size as its index.
template <class K, class V>
class PoolNumbering {
public:
    explicit PoolNumbering(std::vector<V>& pool) : _pool(pool) {}

    // The ints 5, 9, 5 read into an empty pool give the indices 0, 1, 0. The map starts empty for
    // each load while the pool does not, so with those two values held, a 5 in the next file is
    // stored again at index 2. Entries are never moved to another index, so steps loaded earlier
    // stay valid.
    int indexOf(const K& key, V value) {
        auto it = _seen.find(key);
        if (it != _seen.end()) return it->second;
        const int index = static_cast<int>(_pool.size());
        _pool.push_back(std::move(value));
        _seen.emplace(key, index);
        return index;
    }

private:
    std::vector<V>& _pool;
    std::map<K, int> _seen;
};

// The file keeps fractions as whole hundredths: 150 becomes 1.5.
float hundredths(int32_t v) { return static_cast<float>(v) / 100.f; }

}  // namespace

TeachDataManager::TeachDataManager() = default;
TeachDataManager::~TeachDataManager() = default;

bool TeachDataManager::initWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    const bool read = init(stream);
    // Runs whether or not the read succeeded.
    DataFileReport::checkStream(path, stream);
    return read;
}

bool TeachDataManager::init(InputStream& s) {
    // Step types of this file are numbered from 0 whatever was held before.
    const size_t firstType = _sourceTypes.size();
    const int typeCount = s.ReadJInt16();
    for (int t = 0; t < typeCount && !s.overrun(); ++t) {
        SourceTeachType type;
        type.name = s.ReadStringUTF8();
        const int kindCount = s.ReadJInt16();
        for (int k = 0; k < kindCount && !s.overrun(); ++k) {
            const int kind = s.ReadJInt16();
            // A kind read past the end is not a real value and is dropped, and the type it belongs
            // to is dropped below. A negative count simply runs no loop.
            if (!s.overrun()) type.kinds.push_back(kind);
        }
        if (s.overrun()) break;
        _sourceTypes.push_back(std::move(type));
    }
    // Counts only this file's complete types; step type numbers are checked against it.
    const int fileTypes = static_cast<int>(_sourceTypes.size() - firstType);

    PoolNumbering<int, int> ints(_ints);
    PoolNumbering<std::string, std::string> strings(_strings);
    PoolNumbering<float, float> floats(_floats);
    PoolNumbering<std::pair<float, float>, engine::Vec2> points(_points);
    PoolNumbering<std::tuple<float, float, float, float>, engine::Rect> rects(_rects);
    PoolNumbering<std::pair<int, int>, std::vector<int>> pairs(_pairs);

    // Reads one value of the kind; -1 for a kind that stores nothing, and
    // nothing is pooled once the stream ran out.
    auto readValue = [&](int kind) -> int {
        switch (kind) {
            case 1:
            case 6:
            case 8: {
                // Kinds 6 and 8 take two bytes where kind 1 takes four, yet all three share one
                // pool, so equal numbers get one index.
                const int v = kind == 1 ? s.ReadJInt32() : s.ReadJInt16();
                return s.overrun() ? -1 : ints.indexOf(v, v);
            }
            case 2: {
                std::string v = s.ReadStringUTF8();
                return s.overrun() ? -1 : strings.indexOf(v, v);
            }
            case 3: {
                // Rectangles are whole units, unlike points and fractions, which are divided by
                // 100.
                const float x = static_cast<float>(s.ReadJInt32());
                const float y = static_cast<float>(s.ReadJInt32());
                const float w = static_cast<float>(s.ReadJInt32());
                const float h = static_cast<float>(s.ReadJInt32());
                return s.overrun() ? -1 : rects.indexOf({x, y, w, h}, engine::Rect(x, y, w, h));
            }
            case 4: {
                const float v = hundredths(s.ReadJInt32());
                return s.overrun() ? -1 : floats.indexOf(v, v);
            }
            case 5: {
                const int a = s.ReadJInt16();
                const int b = s.ReadJInt16();
                return s.overrun() ? -1 : pairs.indexOf({a, b}, {a, b});
            }
            case 7: {
                // The two reads are separate statements because the order in which function
                // arguments are evaluated is not fixed, and x comes first in the stream.
                const float x = hundredths(s.ReadJInt32());
                const float y = hundredths(s.ReadJInt32());
                return s.overrun() ? -1 : points.indexOf({x, y}, engine::Vec2(x, y));
            }
            default:
                // No bytes are taken for such a kind, so the next position is read from the same
                // place in the stream.
                return -1;
        }
    };

    bool supported = true;
    const int teachCount = s.overrun() ? 0 : s.ReadJInt16();
    for (int t = 0; t < teachCount && supported && !s.overrun(); ++t) {
        const int stepCount = s.ReadJInt16();
        if (s.overrun()) break;
        std::vector<TeachData> steps;
        for (int i = 0; i < stepCount && !s.overrun(); ++i) {
            TeachData step;
            step.sourceType = s.ReadJInt16();
            const int positions = s.ReadJInt16();
            if (s.overrun()) break;
            // The step type decides how many bytes each value takes; without
            // it the rest of the file cannot be read.
            if (step.sourceType < 0 || step.sourceType >= fileTypes) {
                // Ends the outer loop as well and makes the result false. The steps of this teach
                // read before it are still stored below.
                supported = false;
                break;
            }
            // Step type numbers are local to the file. With 3 types held from before, number 1 is
            // element 4.
            const auto& kinds = _sourceTypes[firstType + static_cast<size_t>(step.sourceType)].kinds;
            if (positions > 0) step.indices.assign(static_cast<size_t>(positions), 0);
            // Stops at the shorter of the two counts. Positions beyond the type's kinds take no
            // bytes and keep index 0; a step with fewer positions than kinds reads only those it
            // declares.
            for (int p = 0; p < positions && p < static_cast<int>(kinds.size()); ++p) {
                const int index = readValue(kinds[static_cast<size_t>(p)]);
                if (s.overrun()) break;
                if (index >= 0) step.indices[static_cast<size_t>(p)] = index;
            }
            // A step cut off by the end of the stream is dropped whole; those before it are kept.
            if (s.overrun()) break;
            steps.push_back(std::move(step));
        }
        // Stored even when it has no steps, so that later teaches keep their numbers.
        _teachDatas.push_back(std::move(steps));
    }
    return supported && !s.overrun();
}

// An existing teach without steps gives 0, and a teach out of range gives -1.
int TeachDataManager::getTeachDataCountByIndex(int teach) const {
    if (teach < 0 || teach >= getTeachDataCount()) return -1;
    return static_cast<int>(_teachDatas[static_cast<size_t>(teach)].size());
}

int TeachDataManager::getTeachDataSourceTypeByIndex(int teach, int step) const {
    const int steps = getTeachDataCountByIndex(teach);
    // This covers a wrong teach too: its count is -1, and every step from 0 up is at or above
    // that.
    if (step < 0 || step >= steps) return -1;
    return _teachDatas[static_cast<size_t>(teach)][static_cast<size_t>(step)].sourceType;
}

const TeachData& TeachDataManager::getTeachDataByIndex(int teach, int step) const {
    const int steps = getTeachDataCountByIndex(teach);
    if (step < 0 || step >= steps) return kEmptyStep;
    return _teachDatas[static_cast<size_t>(teach)][static_cast<size_t>(step)];
}

// Tells only that the step has this position, not that a pool holds a value for it.
bool TeachDataManager::checkIndexVaild(int teach, int step, int position) const {
    return findIndex(teach, step, position) != nullptr;
}

// The pointer leads into the step's own vector and is good only until the step data changes. An
// unknown teach or step arrives here as the empty step, which has no positions, so it gives null
// as well.
const int* TeachDataManager::findIndex(int teach, int step, int position) const {
    const TeachData& data = getTeachDataByIndex(teach, step);
    if (position < 0 || position >= static_cast<int>(data.indices.size())) return nullptr;
    return &data.indices[static_cast<size_t>(position)];
}

template <class T>
const T* TeachDataManager::pooled(const std::vector<T>& pool, int teach, int step, int position) const {
    // An index does not say which pool it belongs to. The caller has to ask with the getter that
    // fits the position's kind; another getter would return whatever its own pool holds at the
    // same number.
    const int* index = findIndex(teach, step, position);
    if (!index || *index < 0 || *index >= static_cast<int>(pool.size())) return nullptr;
    return &pool[static_cast<size_t>(*index)];
}

// A stored 0 and a missing value look the same here; checkIndexVaild() tells whether the position
// exists.
int TeachDataManager::getTeachIntDataBy(int teach, int step, int position) const {
    const int* v = pooled(_ints, teach, step, position);
    return v ? *v : 0;
}

// The reference points into the pool, and another load may move the pool's elements, so copy the
// text if it has to last beyond that. The same goes for the rectangle, point and animation
// getters.
const std::string& TeachDataManager::getTeachStringDataBy(int teach, int step, int position) const {
    const std::string* v = pooled(_strings, teach, step, position);
    return v ? *v : kEmptyString;
}

float TeachDataManager::getTeachFloatDataBy(int teach, int step, int position) const {
    const float* v = pooled(_floats, teach, step, position);
    return v ? *v : 0.f;
}

const engine::Rect& TeachDataManager::getTeachRectDataBy(int teach, int step, int position) const {
    const engine::Rect* v = pooled(_rects, teach, step, position);
    return v ? *v : kZeroRect;
}

const engine::Vec2& TeachDataManager::getTeachVec2DataBy(int teach, int step, int position) const {
    const engine::Vec2* v = pooled(_points, teach, step, position);
    return v ? *v : kZeroPoint;
}

// Reads the same pool as getTeachIntDataBy() but gives -1 for a missing value, so that 0 stays
// usable as a real one.
int TeachDataManager::getTeachListDataBy(int teach, int step, int position) const {
    const int* v = pooled(_ints, teach, step, position);
    return v ? *v : -1;
}

int TeachDataManager::getTeachActionDataBy(int teach, int step, int position) const {
    const int* v = pooled(_ints, teach, step, position);
    return v ? *v : -1;
}

// The result has two elements in both cases, so callers can read [0] and [1] without checking the
// size; a missing pair is {-1, -1}.
const std::vector<int>& TeachDataManager::getTeachAniDataBy(int teach, int step, int position) const {
    const std::vector<int>* v = pooled(_pairs, teach, step, position);
    return v ? *v : kNoAnimation;
}

}  // namespace kx
