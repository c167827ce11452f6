#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/SourceTeachType.h"
#include "orvelCore/ui/TeachData.h"

namespace kx {

class InputStream;

// The tutorials of "teachData.bin": a table of step types and, per tutorial,
// its steps in order. Every parameter value is kept once in the pool of its
// kind; steps hold pool indices, read back through the typed getters.
class TeachDataManager : public SingletonT<TeachDataManager> {
public:
    TeachDataManager();
    ~TeachDataManager();

    // Reads the file, appending to what is held. Logs "LoadFile :%s Failed!"
    // and reads nothing when the file cannot be opened. False also for a
    // truncated file or one whose step names a step type the file does not
    // have: reading stops there and the steps read before are kept.
    bool initWithFile(const std::string& path);
    bool init(InputStream& stream);

    const std::vector<SourceTeachType>& getSourceTeachTypes() const { return _sourceTypes; }

    int getTeachDataCount() const { return static_cast<int>(_teachDatas.size()); }
    // Number of steps of a tutorial; -1 for a tutorial out of range.
    int getTeachDataCountByIndex(int teach) const;
    // The step's type; -1 when either index is out of range.
    int getTeachDataSourceTypeByIndex(int teach, int step) const;
    // The step, or a shared empty step (type -1, no positions).
    const TeachData& getTeachDataByIndex(int teach, int step) const;
    // All three indices are non-negative and in range.
    bool checkIndexVaild(int teach, int step, int position) const;

    // The pooled value at a step's position, or the getter's default (0,
    // empty text, 0.0, zero rectangle, zero point, -1, -1, {-1, -1}) when an
    // index is out of range or the position's pool index is not in the pool.
    int getTeachIntDataBy(int teach, int step, int position) const;
    const std::string& getTeachStringDataBy(int teach, int step, int position) const;
    float getTeachFloatDataBy(int teach, int step, int position) const;
    const engine::Rect& getTeachRectDataBy(int teach, int step, int position) const;
    const engine::Vec2& getTeachVec2DataBy(int teach, int step, int position) const;
    int getTeachListDataBy(int teach, int step, int position) const;
    // A game-action id.
    int getTeachActionDataBy(int teach, int step, int position) const;
    // {UI animation id, action id}.
    const std::vector<int>& getTeachAniDataBy(int teach, int step, int position) const;

private:
    // The pool index at the position, or null when any index is out of range.
    const int* findIndex(int teach, int step, int position) const;
    template <class T>
    const T* pooled(const std::vector<T>& pool, int teach, int step, int position) const;

    std::vector<SourceTeachType> _sourceTypes;
    std::vector<std::vector<TeachData>> _teachDatas;
    // Pools by kind, each indexed by pool index (dense from 0 in order of
    // first appearance).
    std::vector<int> _ints;
    std::vector<std::string> _strings;
    std::vector<float> _floats;
    std::vector<engine::Vec2> _points;
    std::vector<engine::Rect> _rects;
    std::vector<std::vector<int>> _pairs;
};

}  // namespace kx
