#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "orvelCore/effects/ActionData.h"
#include "orvelCore/effects/ControlActionData.h"
#include "orvelCore/effects/GameActionID.h"
#include "orvelCore/effects/SourceActionType.h"
#include "orvelCore/effects/VecCompare.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace kx {

class InputStream;

// The node actions of "gameaction.bin": a table of action types (each with
// the value kinds of its parameters), and per game-action id an optional
// initial node state and a tree of action nodes whose parameters are indices
// into five value pools (every distinct value stored once per pool).
//
// The meaning of each type number comes from the factories registered with
// registActionCreaterFunc (the action registry fills them at start). The
// action of an id is built from its tree on first use, kept as a prototype
// and handed out as clones.
//
// Reached through kx::SingletonT<kx::VantaActionDataManager>; engine thread
// only.
class VantaActionDataManager {
public:
    // Builds the action of one node from the node and its children's actions
    // (built already, in order, the ones that gave no action left out); null
    // for no action. The result is autoreleased, as create() gives it.
    using ActionCreaterFunc = std::function<engine::FiniteTimeAction*(
        const ActionData& node, const std::vector<engine::FiniteTimeAction*>& children)>;
    using ActionWrapFunc = std::function<engine::FiniteTimeAction*(engine::FiniteTimeAction*)>;

    // Deepest action tree read: a node nested deeper ends the file's reading
    // as damaged (the ids read whole before it stay).
    static constexpr int kMaxActionDepth = 64;

    VantaActionDataManager();
    ~VantaActionDataManager();
    VantaActionDataManager(const VantaActionDataManager&) = delete;
    VantaActionDataManager& operator=(const VantaActionDataManager&) = delete;

    // Reads the file into the type table, the id table and the pools; logs
    // "LoadFile :%s Failed!" and reads nothing when the file cannot be read
    // or is empty. A second call appends to the tables.
    void initWithFile(const std::string& path);
    // The reading itself. A damaged file keeps the types and ids read whole
    // before the damage. False unless the whole file was read.
    bool init(InputStream& stream);
    // Reads one action node and, recursively, its children (at most
    // kMaxActionDepth levels). False when the stream ran out or the tree is
    // too deep; what was read stays in `node`.
    bool readActionData(InputStream& stream, ActionData& node);
    // Forgets every table, pool and kept prototype, as before the first
    // reading; the registered factories stay. For loading a file in place of
    // the one read before.
    void clear();

    // A second registration of a type number replaces the first.
    void registActionCreaterFunc(int type, ActionCreaterFunc func);

    // Pool lookups for the factories; an index not in its pool gives 0, 0.0,
    // the zero point, the zero vector or an empty text.
    int getIntDataByFindIndex(int index) const;
    float getFloatDataByFindIndex(int index) const;
    const engine::Vec2& getVec2DataByFindIndex(int index) const;
    const engine::Vec3& getVec3DataByFindIndex(int index) const;
    const std::string& getStringDataByFindIndex(int index) const;

    // Applies the id's initial state: position + offset, colour, opacity,
    // scale, 3-D rotation. False for a null node, an id outside the table or
    // an id without initial state.
    bool setInitDataTo(engine::Node* node, int id) const;

    // Builds the action of a tree; null when the node's type has no factory
    // or its factory gives none. Autoreleased.
    engine::FiniteTimeAction* createGameActionBy(const ActionData& node);

    // A fresh clone (autoreleased) of the id's prototype, built and kept on
    // first use; null for an id outside the table or whose tree gives no
    // action (nothing is kept then).
    engine::FiniteTimeAction* getGameActionBy(int id);
    // As above; logs "InvalidValue Used" for GameActionID_None.
    engine::FiniteTimeAction* getGameActionBy(GameActionID id);

    // Applies the initial state and runs a clone of the id's action on the
    // node; a tag of 0 or more is set on the action (-1: no tag). Nothing for
    // a null node or an id outside the table.
    void runActionByNode(engine::Node* node, int id, int tag);
    // As runActionByNode; when the wrapper is set it gets the clone and what
    // it returns runs (nothing when it returns null).
    void runActionByNodeBy(engine::Node* node, int id, const ActionWrapFunc& wrapper, int tag);

    const std::vector<SourceActionType>& getActionTypes() const { return _actionTypes; }
    const std::vector<ControlActionData>& getControlActions() const { return _controlActions; }
    size_t getIntPoolSize() const { return _intPool.size(); }
    size_t getFloatPoolSize() const { return _floatPool.size(); }
    size_t getVec2PoolSize() const { return _vec2Pool.size(); }
    size_t getVec3PoolSize() const { return _vec3Pool.size(); }
    size_t getStringPoolSize() const { return _stringPool.size(); }
    // Number of ids whose prototype is kept.
    size_t getCachedActionCount() const { return _actionCache.size(); }

private:
    // Positions of a type that carry a value, with their kinds: what one node
    // of the type reads.
    struct StoredPosition {
        int position;
        int kind;
    };

    bool readActionData(InputStream& stream, ActionData& node, int depth);
    int readValue(InputStream& stream, int kind);
    bool validId(int id) const { return id >= 0 && static_cast<size_t>(id) < _controlActions.size(); }

    std::map<int, ActionCreaterFunc> _createrFuncs;
    std::vector<SourceActionType> _actionTypes;
    std::vector<std::vector<StoredPosition>> _storedPositions;  // by type number
    std::vector<ControlActionData> _controlActions;

    // The pools; a value's index is its position (order of first appearance).
    std::vector<int> _intPool;
    std::vector<std::string> _stringPool;
    std::vector<float> _floatPool;
    std::vector<engine::Vec2> _vec2Pool;
    std::vector<engine::Vec3> _vec3Pool;

    // Value -> pool index, while loading.
    std::map<int, int> _intIndex;
    std::map<std::string, int> _stringIndex;
    std::map<float, int> _floatIndex;
    std::map<engine::Vec2, int, compareVec2> _vec2Index;
    std::map<engine::Vec3, int, compareVec3> _vec3Index;

    // Game-action id -> retained prototype.
    std::map<int, engine::FiniteTimeAction*> _actionCache;
};

}  // namespace kx
