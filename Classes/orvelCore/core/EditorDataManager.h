#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace kx {

class AnimationData;
class InputStream;
class SpineAnimationData;

// The designer's data tables ("gamedata.bin") and the system variables
// ("Scene/questvar.bin"). Tables are addressed by type number, row and
// column; every cell holds an index into the value pool of its column's kind.
//
// It also keeps the caches of loaded clip-animation data (by file name) and
// skeleton data (by skeleton name) shared by every player and skeleton node:
// an entry is made on the first request that loads, a failed load leaves none
// (the next request tries again), and entries stay until unloaded or the
// process ends.
class EditorDataManager : public SingletonT<EditorDataManager> {
public:
    // Column kinds: 0 text, 1 int32, 2 and 3 a pair of int16, 4 to 6 one
    // int16 (kept in the int pool with kind 1). Other kinds store nothing.
    using BaseDataElementType = int;

    struct GameDataType {
        std::string name;
        std::vector<BaseDataElementType> columns;
    };

    struct LinkData {
        int16_t type = 0;
        int16_t index = 0;
        int16_t value1 = 0;
        int16_t value2 = 0;
    };

    // Watcher of one system variable: mode 0 is told before the value is
    // stored, mode 1 after, mode 2 on the engine thread after the current
    // frame's work.
    struct SystemVariateWatcher {
        int mode = 0;
        std::function<void(int newValue, int oldValue)> callback;
    };

    EditorDataManager();
    ~EditorDataManager();

    // Reads "gamedata.bin"; logs "LoadFile :%s Failed!" and reads nothing
    // when the file cannot be read. False also for a truncated file (what
    // was read before the cut is kept).
    bool initGameDataWithFile(const std::string& path);
    bool initGameData(InputStream& stream);
    // Reads "Scene/questvar.bin" the same way.
    bool initSystemVariatesAndQuestVarWithFile(const std::string& path);
    bool initSystemVariatesAndQuestVar(InputStream& stream);

    int getTypeCount() const { return static_cast<int>(_types.size()); }
    const GameDataType* getDataType(int type) const;

    int getDataCountByType(int type) const;
    int getElementCountByType(int type) const;

    // The int of a column of kind 1, 4, 5 or 6; 0 otherwise.
    template <class T>
    T getValue(int type, int row, int column) const;
    // The text of a column of kind 0; a shared empty text otherwise.
    const std::string& getString(int type, int row, int column) const;
    // The pair {a, b} of a column of kind 2 or 3; a shared empty list otherwise.
    template <class T>
    const std::vector<T>& getVector(int type, int row, int column) const;
    // The pooled value (int, pair list or text by the column's kind); null
    // when there is none.
    const void* getData(int type, int row, int column) const;

    // Number of links of a row; -1 when type or row is out of range.
    int getLinkDataCount(int type, int row) const;
    // A link's values; -1 when type, row or link is out of range.
    int getLinkDataType(int type, int row, int link) const;
    int getLinkDataIndex(int type, int row, int link) const;
    int getLinkDataValue1(int type, int row, int link) const;
    int getLinkDataValue2(int type, int row, int link) const;

    int getSystemVariateCount() const { return static_cast<int>(_systemValues.size()); }
    // The value; -1 for an index out of range.
    int getSystemVariateValue(int index) const;
    int getSystemVariateScope(int index) const;
    // Stores the value as a 16-bit value, telling a watcher by its mode.
    void setSystemVariateValue(int index, int value);
    // Adds delta with 16-bit wrap-around; no watcher is told.
    void changeSystemVariateValue(int index, int delta);
    // Every variable of scope 2 or more becomes 0.
    void resetLocalLSystemVariates();
    void clearAllSystemVariates();
    void setSystemVariateWatcher(int index, SystemVariateWatcher watcher);
    void removeSystemVariateWatcher(int index);

    // The clip-animation data of "ANIMATION/<name>.actor", loaded on a miss.
    std::shared_ptr<AnimationData> getAnimationDataBy(const std::string& name);
    // The same for the animation file name of the actor class
    // (kx::SceneCommonDataManager; "__cantFind__" for an unknown class).
    std::shared_ptr<AnimationData> getAnimationDataBy(int classId);
    bool hasAnimationData(const std::string& name) const { return _animationData.count(name) != 0; }

    // The skeleton data of the name, loaded with the atlas name on a miss.
    // The key is the skeleton name alone: a later request with another atlas
    // name gets the data loaded first.
    std::shared_ptr<SpineAnimationData> getSpineAnimationDataBy(const std::string& name,
                                                                const std::string& atlasName);
    // The same for the animation file name of the actor class
    // (kx::SceneCommonDataManager), with the skeleton's own atlas.
    std::shared_ptr<SpineAnimationData> getSpineAnimationDataBy(int classId);
    // Seconds of the skeleton animation named by the class's action index;
    // -1.0 when the skeleton cannot be loaded or has no such animation.
    float getSpineAnimationDurationBy(int classId, int actionIndex);
    // Drops the cached skeleton data of the name and the texture-cache
    // entries ("EFFECT/<page>") of its atlas pages. Nodes still holding the
    // data keep it, and their pages keep their textures.
    void unloadSpineAnimation(const std::string& name);
    bool hasSpineAnimationData(const std::string& name) const { return _spineData.count(name) != 0; }
    // Forgets every cached entry (holders keep theirs).
    void clearAnimationCaches();

private:
    struct RowData {
        // Number of cells the row declares.
        int cellCount = 0;
        // Pool indices of the columns of a stored kind, in column order
        // (see TypeTable::slotOfColumn).
        std::vector<uint32_t> cells;
        std::vector<LinkData> links;
    };

    struct TypeTable {
        // For each column, its place in RowData::cells or -1 for a kind
        // that stores nothing.
        std::vector<int> slotOfColumn;
        // The columns of a stored kind, in order.
        std::vector<size_t> storedColumns;
        std::vector<RowData> rows;
    };

    const RowData* findRow(int type, int row) const;
    // The column's kind and pool index; false when there is no such cell.
    bool findCell(int type, int row, int column, int& kind, uint32_t& index) const;
    const LinkData* findLink(int type, int row, int link) const;

    std::vector<GameDataType> _types;
    std::vector<TypeTable> _tables;
    std::vector<int> _intPool;
    std::vector<std::string> _stringPool;
    std::vector<std::vector<int>> _pairPool;

    std::vector<int16_t> _systemValues;
    std::vector<int8_t> _systemScopes;
    std::unordered_map<int, SystemVariateWatcher> _watchers;

    std::unordered_map<std::string, std::shared_ptr<AnimationData>> _animationData;
    std::unordered_map<std::string, std::shared_ptr<SpineAnimationData>> _spineData;
};

template <>
int EditorDataManager::getValue<int>(int type, int row, int column) const;
template <>
const std::vector<int>& EditorDataManager::getVector<int>(int type, int row, int column) const;

}  // namespace kx
