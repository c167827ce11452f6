/*
 * Loads typed tables and system variables from binary streams and answers lookups by type, row and
 * column. Cell values sit in string, int and pair pools, while rows hold only pool indexes; the
 * cell getters go through findCell, which turns a column into its kind and pool index. Loading
 * tables appends to those already present, but loading variables replaces them. Variables are two
 * parallel arrays, value and scope, and setting a value may call the watcher registered for its
 * index. Lookups that fail return 0, -1, null or an empty value.
 */
#include "orvelCore/core/EditorDataManager.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {

// Failed lookups return references to these two, so they must outlive the call and cannot be
// locals.
const std::string kEmptyString;
const std::vector<int> kEmptyVector;

// Kind 0 is a string, 1 a 32-bit integer, 2 and 3 a pair of 16-bit integers, 4 to 6 a 16-bit
// integer. A column of another kind has no bytes in the rows.
bool storesValue(int kind) { return kind >= 0 && kind <= 6; }
bool isIntKind(int kind) { return kind == 1 || kind == 4 || kind == 5 || kind == 6; }
bool isPairKind(int kind) { return kind == 2 || kind == 3; }

// Numbers values by first appearance while one file loads.
template <class K>
class FirstAppearance {
public:
    // Equal values share one pool entry: 7, 9, 7 on an empty pool give the indexes 0, 1, 0.
    // Indexes start at the pool's current size, so those of earlier files stay valid; a value
    // already pooled by an earlier file is stored again, as _seen is new for each load.
    template <class Pool>
    uint32_t indexOf(const K& key, Pool& pool, typename Pool::value_type value) {
        auto it = _seen.find(key);
        if (it != _seen.end()) return it->second;
        auto index = static_cast<uint32_t>(pool.size());
        pool.push_back(std::move(value));
        _seen.emplace(key, index);
        return index;
    }

private:
    std::map<K, uint32_t> _seen;
};

}  // namespace

EditorDataManager::EditorDataManager() = default;
EditorDataManager::~EditorDataManager() = default;

bool EditorDataManager::initGameDataWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    const bool read = initGameData(stream);
    // Only logs. Bytes after the end of the data are reported but do not turn the result into
    // false.
    DataFileReport::checkStream(path, stream);
    return read;
}

bool EditorDataManager::initGameData(InputStream& s) {
    // Types of a further file are numbered after those already loaded, and the row pass below must
    // begin at the first new one.
    const size_t firstType = _types.size();
    int typeCount = s.ReadJInt16();
    for (int t = 0; t < typeCount && !s.overrun(); ++t) {
        GameDataType def;
        TypeTable table;
        def.name = s.ReadStringUTF8();
        int columnCount = s.ReadJInt16();
        int slots = 0;
        for (int c = 0; c < columnCount && !s.overrun(); ++c) {
            int kind = s.ReadJInt16();
            // Read only to step over it; without this call every later read would be misaligned.
            s.ReadJInt16();
            if (s.overrun()) break;
            def.columns.push_back(kind);
            if (storesValue(kind)) table.storedColumns.push_back(static_cast<size_t>(c));
            // Maps a column to its place in RowData::cells. Column kinds 0, 9, 4 give slots 0, -1,
            // 1 and stored columns 0, 2. Both lists must follow the same order, since cells are
            // pushed in storedColumns order and found by slot.
            table.slotOfColumn.push_back(storesValue(kind) ? slots++ : -1);
        }
        // _types and _tables grow together, so one type number indexes both.
        _types.push_back(std::move(def));
        _tables.push_back(std::move(table));
    }
    // One value between the column definitions and the rows is skipped.
    s.ReadJInt16();

    FirstAppearance<int> ints;
    FirstAppearance<std::string> texts;
    FirstAppearance<std::pair<int, int>> pairs;
    // Rows come in a second pass, in the order of the types, because the file lists all column
    // definitions first.
    for (size_t t = firstType; t < _types.size() && !s.overrun(); ++t) {
        const auto& columns = _types[t].columns;
        TypeTable& table = _tables[t];
        int rowCount = s.ReadJInt16();
        for (int r = 0; r < rowCount && !s.overrun(); ++r) {
            RowData row;
            int linkCount = s.ReadJInt16();
            for (int l = 0; l < linkCount && !s.overrun(); ++l) {
                LinkData link;
                link.type = s.ReadJInt16();
                link.index = s.ReadJInt16();
                link.value1 = s.ReadJInt16();
                link.value2 = s.ReadJInt16();
                if (!s.overrun()) row.links.push_back(link);
            }
            int cellCount = s.ReadJInt16();
            row.cellCount = cellCount > 0 ? cellCount : 0;
            // Only columns of a stored kind take room (and bytes of the file);
            // the values are laid out by the type's columns whatever the row
            // declares, but only the declared cells are kept.
            for (size_t k : table.storedColumns) {
                if (s.overrun()) break;
                const int kind = columns[k];
                uint32_t index = 0;
                if (kind == 0) {
                    std::string text = s.ReadStringUTF8();
                    index = texts.indexOf(text, _stringPool, text);
                } else if (kind == 1) {
                    int v = s.ReadJInt32();
                    index = ints.indexOf(v, _intPool, v);
                } else if (isPairKind(kind)) {
                    int a = s.ReadJInt16();
                    int b = s.ReadJInt16();
                    index = pairs.indexOf({a, b}, _pairPool, std::vector<int>{a, b});
                } else {
                    int v = s.ReadJInt16();
                    index = ints.indexOf(v, _intPool, v);
                }
                // A value past the declared cells has been read to keep the stream in step, but
                // its cell gets a placeholder 0, which findCell never hands out because it checks
                // cellCount. A row declaring 1 cell in a type with 3 stored columns reads three
                // values and keeps the first.
                row.cells.push_back(static_cast<int>(k) < row.cellCount ? index : 0);
            }
            // A row cut off by the end of the stream is dropped; complete rows before it stay,
            // even though the load returns false.
            if (s.overrun()) break;
            table.rows.push_back(std::move(row));
        }
    }
    return !s.overrun();
}

bool EditorDataManager::initSystemVariatesAndQuestVarWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    const bool read = initSystemVariatesAndQuestVar(stream);
    DataFileReport::checkStream(path, stream);
    return read;
}

bool EditorDataManager::initSystemVariatesAndQuestVar(InputStream& s) {
    int count = s.ReadJInt16();
    if (count < 0) count = 0;
    // Every value and scope starts again at 0, and both arrays get the same length, which
    // resetLocalLSystemVariates relies on. Watchers stay registered.
    _systemValues.assign(static_cast<size_t>(count), 0);
    _systemScopes.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count && !s.overrun(); ++i) {
        int index = s.ReadInt8();
        int8_t scope = s.ReadInt8();
        if (s.overrun()) break;
        // An entry may only name one of the declared variables.
        if (index >= 0 && index < count) _systemScopes[static_cast<size_t>(index)] = scope;
    }
    return !s.overrun();
}

const EditorDataManager::GameDataType* EditorDataManager::getDataType(int type) const {
    if (type < 0 || type >= static_cast<int>(_types.size())) return nullptr;
    return &_types[static_cast<size_t>(type)];
}

const EditorDataManager::RowData* EditorDataManager::findRow(int type, int row) const {
    if (type < 0 || type >= static_cast<int>(_tables.size())) return nullptr;
    const auto& rows = _tables[static_cast<size_t>(type)].rows;
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(row)];
}

// Sets kind and index only when it returns true. With column kinds 0, 9, 4, column 2 reads
// cells[1], while column 1 has slot -1 and fails. A row found by findRow proves the type number
// valid for _types too.
bool EditorDataManager::findCell(int type, int row, int column, int& kind, uint32_t& index) const {
    const RowData* r = findRow(type, row);
    if (!r || column < 0 || column >= r->cellCount) return false;
    const auto& columns = _types[static_cast<size_t>(type)].columns;
    if (column >= static_cast<int>(columns.size())) return false;
    int slot = _tables[static_cast<size_t>(type)].slotOfColumn[static_cast<size_t>(column)];
    if (slot < 0 || slot >= static_cast<int>(r->cells.size())) return false;
    kind = columns[static_cast<size_t>(column)];
    index = r->cells[static_cast<size_t>(slot)];
    return true;
}

int EditorDataManager::getDataCountByType(int type) const {
    if (type < 0 || type >= static_cast<int>(_tables.size())) return 0;
    return static_cast<int>(_tables[static_cast<size_t>(type)].rows.size());
}

// This is the cell count declared by the first row, not the number of columns; a type without rows
// gives 0.
int EditorDataManager::getElementCountByType(int type) const {
    const RowData* r = findRow(type, 0);
    return r ? r->cellCount : 0;
}

// Returns 0 for a missing cell and for a string or pair column as well, so a stored 0 looks the
// same; getData tells them apart by returning null for a missing cell.
template <>
int EditorDataManager::getValue<int>(int type, int row, int column) const {
    int kind = 0;
    uint32_t index = 0;
    if (!findCell(type, row, column, kind, index) || !isIntKind(kind)) return 0;
    return index < _intPool.size() ? _intPool[index] : 0;
}

const std::string& EditorDataManager::getString(int type, int row, int column) const {
    int kind = 0;
    uint32_t index = 0;
    if (!findCell(type, row, column, kind, index) || kind != 0) return kEmptyString;
    return index < _stringPool.size() ? _stringPool[index] : kEmptyString;
}

// A pair cell gives exactly two elements, so callers must check for the empty vector before
// indexing.
template <>
const std::vector<int>& EditorDataManager::getVector<int>(int type, int row, int column) const {
    int kind = 0;
    uint32_t index = 0;
    if (!findCell(type, row, column, kind, index) || !isPairKind(kind)) return kEmptyVector;
    return index < _pairPool.size() ? _pairPool[index] : kEmptyVector;
}

// The caller must know the column's kind to cast the result: std::string for 0, std::vector<int>
// for 2 and 3, int for the other stored kinds.
const void* EditorDataManager::getData(int type, int row, int column) const {
    int kind = 0;
    uint32_t index = 0;
    if (!findCell(type, row, column, kind, index)) return nullptr;
    if (kind == 0) return index < _stringPool.size() ? &_stringPool[index] : nullptr;
    if (isIntKind(kind)) return index < _intPool.size() ? &_intPool[index] : nullptr;
    if (isPairKind(kind)) return index < _pairPool.size() ? &_pairPool[index] : nullptr;
    return nullptr;
}

const EditorDataManager::LinkData* EditorDataManager::findLink(int type, int row, int link) const {
    const RowData* r = findRow(type, row);
    if (!r || link < 0 || link >= static_cast<int>(r->links.size())) return nullptr;
    return &r->links[static_cast<size_t>(link)];
}

// A row without links gives 0, while -1 means there is no such row.
int EditorDataManager::getLinkDataCount(int type, int row) const {
    const RowData* r = findRow(type, row);
    return r ? static_cast<int>(r->links.size()) : -1;
}

int EditorDataManager::getLinkDataType(int type, int row, int link) const {
    const LinkData* l = findLink(type, row, link);
    return l ? l->type : -1;
}

int EditorDataManager::getLinkDataIndex(int type, int row, int link) const {
    const LinkData* l = findLink(type, row, link);
    return l ? l->index : -1;
}

int EditorDataManager::getLinkDataValue1(int type, int row, int link) const {
    const LinkData* l = findLink(type, row, link);
    return l ? l->value1 : -1;
}

int EditorDataManager::getLinkDataValue2(int type, int row, int link) const {
    const LinkData* l = findLink(type, row, link);
    return l ? l->value2 : -1;
}

int EditorDataManager::getSystemVariateValue(int index) const {
    if (index < 0 || index >= static_cast<int>(_systemValues.size())) return -1;
    return _systemValues[static_cast<size_t>(index)];
}

int EditorDataManager::getSystemVariateScope(int index) const {
    if (index < 0 || index >= static_cast<int>(_systemScopes.size())) return -1;
    return _systemScopes[static_cast<size_t>(index)];
}

// Stores the value and tells the index's watcher, if there is one, even when the value does not
// change. The watcher's mode decides the order: 0 calls before storing, 1 after storing, 2 stores
// now and calls later through the scheduler. Another mode stores without a call.
void EditorDataManager::setSystemVariateValue(int index, int value) {
    if (index < 0 || index >= static_cast<int>(_systemValues.size())) return;
    const auto i = static_cast<size_t>(index);
    const int oldValue = _systemValues[i];
    // Values are kept in 16 bits, and the watcher sees the narrowed one: 70000 becomes 4464.
    const auto newValue = static_cast<int16_t>(value);
    auto it = _watchers.find(index);
    if (it == _watchers.end() || !it->second.callback) {
        _systemValues[i] = newValue;
        return;
    }
    // Copied because the callback may remove or replace its own watcher, which would destroy the
    // function while it runs.
    const SystemVariateWatcher watcher = it->second;
    if (watcher.mode == 0) {
        // During this call the variable still reads as the old value, and a change the callback
        // makes to it with changeSystemVariateValue is overwritten by the store below.
        watcher.callback(newValue, oldValue);
        // The watcher may have reloaded the variables.
        if (i < _systemValues.size()) _systemValues[i] = newValue;
        return;
    }
    _systemValues[i] = newValue;
    if (watcher.mode == 1) {
        watcher.callback(newValue, oldValue);
    } else if (watcher.mode == 2) {
        // The queued call owns its copies, so it still runs if the watcher is removed meanwhile,
        // and it reports this change even if the variable has moved on.
        auto callback = watcher.callback;
        const int v = newValue;
        engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
            [callback, v, oldValue] { callback(v, oldValue); });
    }
}

// Does not call the watcher. The sum is taken in unsigned 16 bits and wraps, so 32767 plus 1
// becomes -32768.
void EditorDataManager::changeSystemVariateValue(int index, int delta) {
    if (index < 0 || index >= static_cast<int>(_systemValues.size())) return;
    auto& slot = _systemValues[static_cast<size_t>(index)];
    slot = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(slot) + static_cast<uint16_t>(delta)));
}

// Zeroes the variables of scope 2 and above, without calling watchers; those of a lower scope keep
// their values.
void EditorDataManager::resetLocalLSystemVariates() {
    for (size_t i = 0; i < _systemValues.size(); ++i)
        if (_systemScopes[i] >= 2) _systemValues[i] = 0;
}

void EditorDataManager::clearAllSystemVariates() {
    for (auto& v : _systemValues) v = 0;
}

// Each index has one watcher, and a new one replaces it. The index is not checked against the
// loaded variables, so a watcher can be set before they are read.
void EditorDataManager::setSystemVariateWatcher(int index, SystemVariateWatcher watcher) {
    _watchers[index] = std::move(watcher);
}

void EditorDataManager::removeSystemVariateWatcher(int index) { _watchers.erase(index); }

}  // namespace kx
