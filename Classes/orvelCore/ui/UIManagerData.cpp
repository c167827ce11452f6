// The form system's tables read from "UI/uiform.bin" and "UI/uicontrol.bin",
// and their lookups.
#include <utility>

#include "engine/base/Log.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// The lookups below return references, so a failed one needs an object that outlives the call.
// These constants are that shared "not found" result.
const UIManager::UIDataIndex kNoDataIndex;
const UISourceControlData kNoControlData;
const std::string kEmptyText;
// A record on file holds 22 or, for one element kind, 25 values. In memory each row has the full
// kFormDataCount entries either way.
constexpr int kStoredLayoutValues = 22;  // before the optional three

}  // namespace

// Returns the position of an equal value, storing it first if it is new. emplace leaves an
// existing key alone, and the size taken before push_back is the slot the new value gets. With 5
// and 9 stored, add(9) returns 1 and leaves the pool as it is, while add(7) returns 2 and appends.
// Map and vector must change together or the positions go wrong.
template <class T>
int UIManager::ValuePool<T>::add(const T& value) {
    auto [it, inserted] = indexOf.emplace(value, static_cast<int>(values.size()));
    if (inserted) values.push_back(value);
    return it->second;
}

// These tables refer to one another and have to go together: _dataIndices holds positions in
// _blockData, and _blockTrees holds raw pointers into _treeNodes. A BlockTreeData pointer or row
// pointer that a caller kept is dangling after this.
void UIManager::clearUIData() {
    _uiAniFiles.clear();
    _nameList.clear();
    _formCount = 0;
    _blockData.clear();
    _dataIndices.clear();
    _blockTrees.clear();
    _treeNodes.clear();
}

// Control records store a position in _controlTypes and positions in the pools, so records kept
// past a pool's clearing would point at other values.
void UIManager::clearUIControlData() {
    _controlTypes.clear();
    _stringPool.clear();
    _intPool.clear();
    _uintPool.clear();
    _floatPool.clear();
    _controlDatas.clear();
}

// If the file can't be opened, this returns before initUIData clears anything, so the tables of an
// earlier load stay in place.
void UIManager::initUIDataWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return;
    }
    initUIData(stream);
    DataFileReport::checkStream(path, stream);
}

// Reads the animation file names, then the name list, then the forms, in the order the stream
// holds them. Returns false when the stream ends early; what was read whole before that point
// stays loaded. A negative count simply reads no entries.
bool UIManager::initUIData(InputStream& s) {
    clearUIData();

    const int aniCount = s.ReadJInt16();
    for (int i = 0; i < aniCount && !s.overrun(); ++i) {
        std::string name = s.ReadStringUTF8();
        // A string read past the end is not stored, so the list holds complete names.
        if (!s.overrun()) _uiAniFiles.push_back(std::move(name));
    }

    const int nameListCount = s.ReadJInt16();
    for (int i = 0; i < nameListCount && !s.overrun(); ++i) {
        // The array is not kept, but it has to be read to bring the stream to the name behind it.
        s.ReadArray1Int16();
        std::string name = s.ReadStringUTF8();
        if (!s.overrun()) _nameList.push_back(std::move(name));
    }

    const int formCount = s.ReadJInt16();
    if (s.overrun()) return false;
    // This is the count announced by the file, with a negative one taken as 0.
    _formCount = formCount > 0 ? formCount : 0;

    for (int f = 0; f < formCount && !s.overrun(); ++f) {
        const int elementCount = s.ReadJInt16();
        std::string formName = s.ReadStringUTF8();
        if (s.overrun()) break;

        // Taken before emplace_back, so it is the position the new form is about to get.
        const int formIndex = static_cast<int>(_blockData.size());
        auto& elements = _blockData.emplace_back();
        auto& indices = _dataIndices[formName];
        std::map<std::string, BlockTreeData*> byName;

        for (int e = 0; e < elementCount; ++e) {
            std::string name = s.ReadStringUTF8();
            std::string parent = s.ReadStringUTF8();
            // The three optional values keep -1 when the record doesn't carry them.
            std::vector<int16_t> values(kFormDataCount, -1);
            for (int v = 0; v < kStoredLayoutValues; ++v) values[v] = s.ReadJInt16();
            // The kind is among the values just read, so it can decide whether three more follow.
            // Reading them for another kind would shift the stream for the records after it.
            if (values[ElementKind] == kElementKindWithThirdAni)
                for (int v = kStoredLayoutValues; v < kFormDataCount; ++v) values[v] = s.ReadJInt16();
            // Leaves the element loop alone: the nodes read so far are still linked below, and the
            // overrun then ends the form loop.
            if (s.overrun()) break;  // a cut record is dropped

            const int elementIndex = static_cast<int>(elements.size());
            elements.push_back(std::move(values));
            // An unnamed element is stored but can be reached by position only. For a repeated
            // name emplace keeps the first record, whereas byName below keeps the last one's node.
            if (!name.empty()) indices.emplace(name, UIDataIndex{formIndex, elementIndex, parent});
            // The first record is the form itself: it has no tree node.
            if (e > 0) byName[name] = &_treeNodes.emplace_back(name, parent);
        }

        // Link the nodes by parent name; one whose parent is not in the form
        // stays outside the tree.
        BlockTreeData* root = &_treeNodes.emplace_back(formName, std::string());
        // Linking waits until the form is read, so a child may come before its parent. With "btn"
        // (parent "panel") followed by "panel" (no parent), the result is root, panel, btn. Each
        // node gets at most one parent, so names that point at each other in a circle never hang
        // from the root, and a walk from the root ends.
        for (auto& [name, node] : byName) {
            if (node->parentName.empty()) {
                root->children[name] = node;
                continue;
            }
            auto parent = byName.find(node->parentName);
            if (parent != byName.end()) parent->second->children[name] = node;
        }
        _blockTrees[formName] = root;
    }
    return !s.overrun();
}

void UIManager::initUIControlDataWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return;
    }
    initUIControlData(stream);
    DataFileReport::checkStream(path, stream);
}

// The type table comes first because the values of a control carry no type of their own: the kinds
// list of the control's type decides how each one is read. On false, records finished earlier
// remain.
bool UIManager::initUIControlData(InputStream& s) {
    clearUIControlData();

    const int typeCount = s.ReadJInt16();
    for (int t = 0; t < typeCount && !s.overrun(); ++t) {
        UISourceControlType type;
        type.name = s.ReadStringUTF8();
        type.kinds = s.ReadArray1Int16();
        if (!s.overrun()) _controlTypes.push_back(std::move(type));
    }

    const int formCount = s.ReadJInt16();
    for (int f = 0; f < formCount && !s.overrun(); ++f) {
        std::string formName = s.ReadStringUTF8();
        const int elementCount = s.ReadJInt16();
        for (int e = 0; e < elementCount && !s.overrun(); ++e) {
            std::string elementName = s.ReadStringUTF8();
            const int typeIndex = s.ReadJInt16();
            if (s.overrun()) break;
            // Such a record ends after its index, with no value count, so the next element follows
            // directly.
            if (typeIndex < 0) continue;  // no control here

            // The values can only be read with the kinds of a known type;
            // a record outside its type's table ends the file.
            if (typeIndex >= static_cast<int>(_controlTypes.size())) return false;
            const auto& kinds = _controlTypes[static_cast<size_t>(typeIndex)].kinds;
            const int valueCount = s.ReadJInt16();
            // Fewer values than kinds is accepted and leaves the last kinds unused. More would
            // have no kind to be read by.
            if (s.overrun() || valueCount > static_cast<int>(kinds.size())) return false;

            UISourceControlData data;
            data.controlType = typeIndex;
            for (int p = 0; p < valueCount; ++p) {
                // The kind picks the pool, and the record keeps just the position in it. A
                // position says nothing about its pool, so it must go to the getter for the same
                // kind; the 16-bit kinds share the int pool with Int32.
                switch (kinds[static_cast<size_t>(p)]) {
                    case UISourceControlType::String:
                        data.dataIndices.push_back(_stringPool.add(s.ReadStringUTF8()));
                        break;
                    case UISourceControlType::Int32:
                        data.dataIndices.push_back(_intPool.add(s.ReadJInt32()));
                        break;
                    case UISourceControlType::Int16:
                    case UISourceControlType::Short:
                        data.dataIndices.push_back(_intPool.add(s.ReadJInt16()));
                        break;
                    case UISourceControlType::UInt32:
                        data.dataIndices.push_back(_uintPool.add(s.ReadJUInt32()));
                        break;
                    // Fractions are stored as whole hundredths: 250 on file becomes 2.5.
                    case UISourceControlType::Hundredths:
                        data.dataIndices.push_back(_floatPool.add(static_cast<float>(s.ReadJInt32()) / 100.0f));
                        break;
                    default:
                        break;  // nothing stored, no index
                }
                // Checked per value, so a record that is cut short never reaches _controlDatas.
                if (s.overrun()) return false;
            }
            // A repeated form and element name replaces the earlier record.
            _controlDatas[formName][elementName] = std::move(data);
        }
    }
    return !s.overrun();
}

// The row belongs to _blockData; the pointer holds until the tables are next cleared. Null means a
// position out of range.
const std::vector<int16_t>* UIManager::findBlockData(int formIndex, int elementIndex) const {
    if (formIndex < 0 || static_cast<size_t>(formIndex) >= _blockData.size()) return nullptr;
    const auto& elements = _blockData[static_cast<size_t>(formIndex)];
    if (elementIndex < 0 || static_cast<size_t>(elementIndex) >= elements.size()) return nullptr;
    return &elements[static_cast<size_t>(elementIndex)];
}

// Returns 0 for an unknown position or type, which can't be told from a stored 0. An optional
// value the file left out reads as -1 instead.
int16_t UIManager::getBlockDataByType(int formIndex, int elementIndex, int type) const {
    const auto* values = findBlockData(formIndex, elementIndex);
    if (!values || type < 0 || static_cast<size_t>(type) >= values->size()) return 0;
    return (*values)[static_cast<size_t>(type)];
}

int16_t UIManager::getBlockDataByType(const std::string& formName, const std::string& elementName,
                                      int type) const {
    const UIDataIndex& index = getUIDataIndexByName(formName, elementName);
    return getBlockDataByType(index.formIndex, index.elementIndex, type);
}

engine::Rect UIManager::getBlockRect(const std::string& formName, const std::string& elementName) const {
    const UIDataIndex& index = getUIDataIndexByName(formName, elementName);
    const auto* values = findBlockData(index.formIndex, index.elementIndex);
    if (!values) return engine::Rect();
    // No size check is needed here, since initUIData builds each row with kFormDataCount entries.
    return engine::Rect((*values)[RectX], (*values)[RectY], (*values)[RectWidth], (*values)[RectHeight]);
}

// Uses find rather than the index operator, so asking for an unknown name adds no entry. The
// reference into the table holds until the next load.
const UIManager::UIDataIndex& UIManager::getUIDataIndexByName(const std::string& formName,
                                                              const std::string& elementName) const {
    auto form = _dataIndices.find(formName);
    if (form == _dataIndices.end()) return kNoDataIndex;
    auto element = form->second.find(elementName);
    return element == form->second.end() ? kNoDataIndex : element->second;
}

std::string UIManager::getBlockFatherName(const std::string& formName, const std::string& elementName) const {
    return getUIDataIndexByName(formName, elementName).parentName;
}

BlockTreeData* UIManager::getBlockTreeRoot(const std::string& formName) const {
    auto it = _blockTrees.find(formName);
    return it == _blockTrees.end() ? nullptr : it->second;
}

std::vector<std::string> UIManager::getFormNames() const {
    std::vector<std::string> names;
    names.reserve(_blockTrees.size());
    for (const auto& [name, root] : _blockTrees) names.push_back(name);
    return names;
}

// Depth first, but a node's own children are tested by name before any of them is entered. If "ok"
// is both a child of the root and a grandchild, the root's child is found. The root itself is
// never compared, so the form's own name doesn't match it.
BlockTreeData* UIManager::getBlockTreeDataByName(const std::string& formName,
                                                 const std::string& elementName) const {
    BlockTreeData* root = getBlockTreeRoot(formName);
    if (!root) return nullptr;
    // Walked with a stack of its own: the data decides how deep a tree is.
    using ChildIt = std::map<std::string, BlockTreeData*>::const_iterator;
    std::vector<std::pair<const BlockTreeData*, ChildIt>> stack;
    // Returns a direct child with the wanted name, or queues the node so that its children are
    // visited in turn.
    auto enter = [&](const BlockTreeData* node) -> BlockTreeData* {
        auto hit = node->children.find(elementName);
        if (hit != node->children.end()) return hit->second;
        stack.emplace_back(node, node->children.begin());
        return nullptr;
    };
    if (BlockTreeData* hit = enter(root)) return hit;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->children.end()) {
            stack.pop_back();
            continue;
        }
        const BlockTreeData* child = next->second;
        // Must come before enter(): that call may grow the stack and move its entries, after which
        // the references node and next are no longer valid.
        ++next;
        if (BlockTreeData* hit = enter(child)) return hit;
    }
    return nullptr;
}

// An id is the position in the file's animation list; outside it the caller gets a placeholder
// name, not an empty one.
std::string UIManager::getAniFileNameByUIAniID(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= _uiAniFiles.size()) return "unknownFile";
    return _uiAniFiles[static_cast<size_t>(id)];
}

const UISourceControlData& UIManager::getUISourceControlData(const std::string& formName,
                                                              const std::string& elementName) const {
    const FormControlDatas* form = getFormControlDatas(formName);
    if (!form) return kNoControlData;
    auto it = form->find(elementName);
    return it == form->end() ? kNoControlData : it->second;
}

// Null when no control was stored for the form, which includes a form whose elements all had a
// negative type.
const UIManager::FormControlDatas* UIManager::getFormControlDatas(const std::string& formName) const {
    auto it = _controlDatas.find(formName);
    return it == _controlDatas.end() ? nullptr : &it->second;
}

namespace {

// Shared range check of the getters below; each turns null into the zero or empty value of its
// type.
template <class T>
const T* poolValue(const std::vector<T>& values, int index) {
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(index)];
}

}  // namespace

int UIManager::getControlIntDataByFindIndex(int index) const {
    const int* v = poolValue(_intPool.values, index);
    return v ? *v : 0;
}

unsigned int UIManager::getControlUIntDataByFindIndex(int index) const {
    const unsigned int* v = poolValue(_uintPool.values, index);
    return v ? *v : 0u;
}

float UIManager::getControlFloatDataByFindIndex(int index) const {
    const float* v = poolValue(_floatPool.values, index);
    return v ? *v : 0.0f;
}

// The reference points into the pool or at kEmptyText, so copy the text if it has to survive a
// reload.
const std::string& UIManager::getControlStringDataByFindIndex(int index) const {
    const std::string* v = poolValue(_stringPool.values, index);
    return v ? *v : kEmptyText;
}

}  // namespace kx
