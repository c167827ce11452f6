/*
 * Turns a binary action file into trees of action nodes and, on request, into runnable actions.
 * The type table is read first, because a node's parameters can be decoded only with the kinds of
 * its type; the values go into shared pools and the nodes keep pool indices. Building walks a tree
 * from the leaves up through the registered factories, which must be in place by then. The first
 * build of an id is retained as a prototype, and callers get clones of it.
 */
#include "orvelCore/effects/VantaActionDataManager.h"

#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {

// These are returned by reference for an index outside its pool, so they have to be objects that
// outlive the call, not temporaries.
const std::string kEmptyString;
const engine::Vec2 kZeroVec2{0.f, 0.f};
const engine::Vec3 kZeroVec3{0.f, 0.f, 0.f};

// The pool index of a value: the one of its first appearance, or the next
// free one (the value is then added to the pool).
template <class Map, class Pool, class V>
int pooled(Map& seen, Pool& pool, V&& value) {
    auto it = seen.find(value);
    if (it != seen.end()) return it->second;
    const int index = static_cast<int>(pool.size());
    // The map takes its copy first, because the forward below may move the value away. With a pool
    // of 7 and 9, a new 4 gets index 2, and a later 9 gives 1 again.
    seen.emplace(value, index);
    pool.push_back(std::forward<V>(value));
    return index;
}

// The pointer is good only until the pool grows or is cleared, so callers use it at once.
template <class Pool>
const typename Pool::value_type* inPool(const Pool& pool, int index) {
    return index >= 0 && static_cast<size_t>(index) < pool.size() ? &pool[static_cast<size_t>(index)] : nullptr;
}

// Divides as a double and narrows once: 150 gives 1.5 and -25 gives -0.25.
float hundredths(int32_t v) { return static_cast<float>(v / 100.0); }

// Keeps the children's actions alive while the parent's factory runs.
class RetainedActions {
public:
    ~RetainedActions() {
        for (auto* a : _actions) a->release();
    }
    void add(engine::FiniteTimeAction* a) {
        a->retain();
        _actions.push_back(a);
    }
    const std::vector<engine::FiniteTimeAction*>& list() const { return _actions; }

private:
    std::vector<engine::FiniteTimeAction*> _actions;
};

}  // namespace

VantaActionDataManager::VantaActionDataManager() = default;

// Each kept prototype carries one retain from getGameActionBy, given back here.
VantaActionDataManager::~VantaActionDataManager() {
    for (auto& [id, action] : _actionCache) action->release();
}

void VantaActionDataManager::initWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return;
    }
    init(stream);
    DataFileReport::checkStream(path, stream);
}

// Types and ids have no number of their own in the stream: each is known by its position in its
// table. An entry is therefore stored only when it was read whole, and reading stops at the first
// damage instead of skipping on.
bool VantaActionDataManager::init(InputStream& s) {
    bool whole = true;
    const int typeCount = s.ReadJInt16();
    for (int t = 0; t < typeCount && !s.overrun(); ++t) {
        SourceActionType type;
        type.name = s.ReadStringUTF8();
        const int kindCount = s.ReadJInt16();
        std::vector<StoredPosition> stored;
        for (int k = 0; k < kindCount && !s.overrun(); ++k) {
            const int kind = s.ReadJInt16();
            if (s.overrun()) break;
            type.elementTypes.push_back(kind);
            // Remembers the position along with the kind, since kinds without a value take no
            // bytes in a node. A type whose first and third kinds hold values stores positions 0
            // and 2, in the ascending order readActionData relies on.
            if (SourceActionType::isValueKind(kind)) stored.push_back({k, kind});
        }
        // A cut type goes into neither table; the two are filled in step so that one type number
        // indexes both.
        if (s.overrun()) break;
        _actionTypes.push_back(std::move(type));
        _storedPositions.push_back(std::move(stored));
    }

    const int idCount = s.overrun() ? 0 : s.ReadJInt16();
    for (int i = 0; i < idCount && !s.overrun(); ++i) {
        ControlActionData entry;
        if (s.ReadInt8() == 1) {
            entry.hasInitData = true;
            // Read into locals one by one, because C++ does not fix the order in which call
            // arguments are evaluated and the stream order matters.
            const int32_t x = s.ReadJInt32();
            const int32_t y = s.ReadJInt32();
            entry.offset = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
            entry.scaleX = hundredths(s.ReadJInt32());
            entry.scaleY = hundredths(s.ReadJInt32());
            const int16_t rx = s.ReadJInt16();
            const int16_t ry = s.ReadJInt16();
            const int16_t rz = s.ReadJInt16();
            entry.rotation = engine::Vec3(rx, ry, rz);
            const uint32_t argb = s.ReadJUInt32();
            // Alpha is the top byte: 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
            entry.color = engine::Color4B(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                          static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24));
        }
        // With another value here no tree follows, but the entry is still stored so that later ids
        // keep their numbers.
        if (s.ReadJInt16() == 1 && !readActionData(s, entry.action)) {
            whole = false;
            break;
        }
        if (s.overrun()) break;
        _controlActions.push_back(std::move(entry));
    }

    // Texts stay de-duplicated across loads; the other indexes serve only
    // while a file is read.
    _intIndex.clear();
    _floatIndex.clear();
    _vec2Index.clear();
    _vec3Index.clear();
    return whole && !s.overrun();
}

void VantaActionDataManager::clear() {
    // The map holds raw pointers, so the references must be given back before it is emptied.
    for (auto& [id, action] : _actionCache) action->release();
    _actionCache.clear();
    _actionTypes.clear();
    _storedPositions.clear();
    _controlActions.clear();
    _intPool.clear();
    _stringPool.clear();
    _floatPool.clear();
    _vec2Pool.clear();
    _vec3Pool.clear();
    _intIndex.clear();
    // Has to go together with the text pool: an entry left behind would give an index into the
    // emptied pool.
    _stringIndex.clear();
    _floatIndex.clear();
    _vec2Index.clear();
    _vec3Index.clear();
}

bool VantaActionDataManager::readActionData(InputStream& s, ActionData& node) { return readActionData(s, node, 0); }

bool VantaActionDataManager::readActionData(InputStream& s, ActionData& node, int depth) {
    // The root has depth 0, so levels 0 to 63 are read and a node at 64 fails the whole tree. This
    // bounds the recursion for a damaged file.
    if (depth >= kMaxActionDepth) return false;
    node.type = s.ReadJInt16();
    // A negative type ends the node at once: neither a parameter count nor a child count is read
    // for it.
    if (node.type < 0) return !s.overrun();
    const int paramCount = s.ReadJInt16();
    node.paramCount = paramCount > 0 ? paramCount : 0;
    if (static_cast<size_t>(node.type) < _storedPositions.size()) {
        // Only positions of a kind that holds a value read anything; the
        // others (and those beyond the type's kinds) keep index 0.
        for (const StoredPosition& p : _storedPositions[static_cast<size_t>(node.type)]) {
            // Positions ascend, so the first one beyond the count ends the loop. With stored
            // positions 0 and 2 and a count of 2, only position 0 is read.
            if (p.position >= node.paramCount || s.overrun()) break;
            const int index = readValue(s, p.kind);
            if (!s.overrun()) node.storedIndices.emplace_back(p.position, index);
        }
    }
    const int childCount = s.ReadJInt16();
    for (int c = 0; c < childCount && !s.overrun(); ++c) {
        node.children.emplace_back();
        // The reference stays valid during the call, because the recursion grows the child's own
        // list and not this one.
        if (!readActionData(s, node.children.back(), depth + 1)) return false;
    }
    return !s.overrun();
}

// Kinds of different encoding share a pool: a 16-bit 5 and a 32-bit 5 get the same index within
// one load, and so do equal points in whole or hundredth units.
int VantaActionDataManager::readValue(InputStream& s, int kind) {
    switch (kind) {
        case SourceActionType::ValueInt32:
            return pooled(_intIndex, _intPool, static_cast<int>(s.ReadJInt32()));
        case SourceActionType::ValueInt16:
            return pooled(_intIndex, _intPool, static_cast<int>(s.ReadJInt16()));
        case SourceActionType::ValueFixed:
            return pooled(_floatIndex, _floatPool, hundredths(s.ReadJInt32()));
        case SourceActionType::ValueVec2: {
            const int32_t x = s.ReadJInt32();
            const int32_t y = s.ReadJInt32();
            return pooled(_vec2Index, _vec2Pool, engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        }
        case SourceActionType::ValueVec2Fixed: {
            const int32_t x = s.ReadJInt32();
            const int32_t y = s.ReadJInt32();
            return pooled(_vec2Index, _vec2Pool, engine::Vec2(hundredths(x), hundredths(y)));
        }
        case SourceActionType::ValueVec3: {
            const int32_t x = s.ReadJInt32();
            const int32_t y = s.ReadJInt32();
            const int32_t z = s.ReadJInt32();
            return pooled(_vec3Index, _vec3Pool,
                          engine::Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
        }
        case SourceActionType::ValueString:
            return pooled(_stringIndex, _stringPool, s.ReadStringUTF8());
        default:
            return 0;
    }
}

void VantaActionDataManager::registActionCreaterFunc(int type, ActionCreaterFunc func) {
    _createrFuncs[type] = std::move(func);
}

int VantaActionDataManager::getIntDataByFindIndex(int index) const {
    const int* v = inPool(_intPool, index);
    return v ? *v : 0;
}

float VantaActionDataManager::getFloatDataByFindIndex(int index) const {
    const float* v = inPool(_floatPool, index);
    return v ? *v : 0.f;
}

const engine::Vec2& VantaActionDataManager::getVec2DataByFindIndex(int index) const {
    const engine::Vec2* v = inPool(_vec2Pool, index);
    return v ? *v : kZeroVec2;
}

const engine::Vec3& VantaActionDataManager::getVec3DataByFindIndex(int index) const {
    const engine::Vec3* v = inPool(_vec3Pool, index);
    return v ? *v : kZeroVec3;
}

const std::string& VantaActionDataManager::getStringDataByFindIndex(int index) const {
    const std::string* v = inPool(_stringPool, index);
    return v ? *v : kEmptyString;
}

bool VantaActionDataManager::setInitDataTo(engine::Node* node, int id) const {
    if (!node || !validId(id)) return false;
    const ControlActionData& data = _controlActions[static_cast<size_t>(id)];
    if (!data.hasInitData) return false;
    // The offset is added to the current position, while the other values replace what the node
    // had. Applying an offset of 10 twice moves a node from x 5 to 25.
    node->setPosition(node->getPosition() + data.offset);
    node->setColor(engine::Color3B(data.color.r, data.color.g, data.color.b));
    node->setOpacity(data.color.a);
    node->setScaleX(data.scaleX);
    node->setScaleY(data.scaleY);
    node->setRotation3D(data.rotation);
    return true;
}

engine::FiniteTimeAction* VantaActionDataManager::createGameActionBy(const ActionData& node) {
    // Releases the children only after the factory has returned, so a parent that uses them must
    // hold its own references by then.
    RetainedActions children;
    for (const ActionData& child : node.children)
        if (engine::FiniteTimeAction* built = createGameActionBy(child)) children.add(built);
    // Looked up after the children are built, so a type without a factory discards its whole
    // subtree.
    auto it = _createrFuncs.find(node.type);
    if (it == _createrFuncs.end() || !it->second) return nullptr;
    return it->second(node, children.list());
}

engine::FiniteTimeAction* VantaActionDataManager::getGameActionBy(int id) {
    // The range check can wait, since only ids that passed it ever enter the cache.
    auto cached = _actionCache.find(id);
    if (cached != _actionCache.end()) return cached->second->clone();
    if (!validId(id)) return nullptr;
    engine::FiniteTimeAction* prototype = createGameActionBy(_controlActions[static_cast<size_t>(id)].action);
    // A failed build is not remembered; the next request for the id tries again.
    if (!prototype) return nullptr;
    // The factory's result is autoreleased, so without this retain the cached pointer would dangle
    // once the autorelease pool drains.
    prototype->retain();
    _actionCache.emplace(id, prototype);
    return prototype->clone();
}

engine::FiniteTimeAction* VantaActionDataManager::getGameActionBy(GameActionID id) {
    // Only logs: the id still goes through the normal lookup below.
    if (id == GameActionID_None) engine::log("InvalidValue Used");
    return getGameActionBy(static_cast<int>(id));
}

void VantaActionDataManager::runActionByNode(engine::Node* node, int id, int tag) {
    runActionByNodeBy(node, id, nullptr, tag);
}

void VantaActionDataManager::runActionByNodeBy(engine::Node* node, int id, const ActionWrapFunc& wrapper, int tag) {
    if (!node || !validId(id)) return;
    // Comes before the action is built, so the node takes its initial state even when the id gives
    // no action.
    setInitDataTo(node, id);
    engine::FiniteTimeAction* action = getGameActionBy(id);
    if (action && wrapper) action = wrapper(action);
    if (!action) return;
    // Set after wrapping, so the tag lands on the action that really runs and not on the clone
    // inside a wrapper.
    if (tag >= 0) action->setTag(tag);
    node->runAction(action);
}

}  // namespace kx
