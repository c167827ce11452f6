// Source kind "gameaction": the node actions by game-action id (the
// position in "actions", or the "id" an action states).

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/ActionDataWriter.h"

namespace assetc {

namespace {

// As deep as the game's reader takes an action tree.
constexpr int kMaxActionDepth = 64;

// Takes a kind by name or by number. A number is checked only for the int16 range, so kinds
// outside the table are allowed; actionParam() then accepts nothing but null for them. The 0
// returned for an unknown name comes with a recorded fault.
int actionKind(SourceReader& r, const Value& v, const std::string& where) {
    static const std::map<std::string, int> kNames = {{"int32", 1}, {"int16", 2}, {"fixed", 3}, {"vec2", 4},
                                                      {"vec2fixed", 5}, {"vec3", 6}, {"string", 7}};
    if (v.IsString()) {
        auto it = kNames.find(v.GetString());
        if (it != kNames.end()) return it->second;
        r.fail(where, std::string("unknown value kind \"") + v.GetString() + "\"");
        return 0;
    }
    int kind = 0;
    r.integer(v, kInt16Min, kInt16Max, kind, where);
    return kind;
}

// The product only tests the range; out receives the number unscaled. 21474836 passes because
// 2147483600 fits an int32, 21474837 fails because 2147483700 does not.
bool fixedValue(SourceReader& r, const Value& v, double& out, const std::string& where) {
    if (!v.IsNumber() || std::fabs(v.GetDouble() * 100.0) > static_cast<double>(INT32_MAX)) {
        r.fail(where, "not a number that fits in hundredths");
        return false;
    }
    out = v.GetDouble();
    return true;
}

// The kind declared by the action type decides which JSON form is valid and which part of out is
// filled. On failure the fault is already recorded, and the caller need not look at the result.
bool actionParam(SourceReader& r, int kind, const Value& v, datawriter::ActionDataWriter::Param& out,
                 const std::string& where) {
    int a = 0, b = 0, c = 0;
    switch (kind) {
        case 1:
            if (!r.integer(v, INT_MIN, INT_MAX, a, where)) return false;
            out = datawriter::ActionDataWriter::Param::number(a);
            return true;
        case 2:
            if (!r.integer(v, kInt16Min, kInt16Max, a, where)) return false;
            out = datawriter::ActionDataWriter::Param::number(a);
            return true;
        case 3:
            return fixedValue(r, v, out.x, where);
        case 4:
        case 6: {
            const rapidjson::SizeType n = kind == 4 ? 2 : 3;
            if (!v.IsArray() || v.Size() != n) {
                r.fail(where, kind == 4 ? "not a point [x, y]" : "not a vector [x, y, z]");
                return false;
            }
            // The test for kind 6 keeps v[2] from being read in a two-entry array. For kind 4, c
            // keeps its 0, so a point [5, 7] is stored as the vector (5, 7, 0).
            if (!r.integer(v[0], INT_MIN, INT_MAX, a, where) || !r.integer(v[1], INT_MIN, INT_MAX, b, where) ||
                (kind == 6 && !r.integer(v[2], INT_MIN, INT_MAX, c, where)))
                return false;
            out = datawriter::ActionDataWriter::Param::vec3(a, b, c);
            return true;
        }
        case 5:
            if (!v.IsArray() || v.Size() != 2) {
                r.fail(where, "not a point [x, y]");
                return false;
            }
            return fixedValue(r, v[0], out.x, where) && fixedValue(r, v[1], out.y, where);
        case 7:
            return r.text(v, out.text, where);
        default:
            // Kinds without a value still take up a position in "params". An explicit null keeps
            // the following parameters lined up with their kinds.
            if (!v.IsNull()) {
                r.fail(where, "a position of kind " + std::to_string(kind) + " holds no value: write null");
                return false;
            }
            return true;
    }
}

// Reads one node, then its children by recursion. False means the node has no usable type or lies
// too deep, and the caller drops it. Faults in parameters or children still return true and show
// only in the reader's ok().
bool actionNode(SourceReader& r, const std::vector<datawriter::ActionDataWriter::Type>& types,
                const std::map<std::string, int>& typeByName, const Value& v,
                datawriter::ActionDataWriter::Node& node, const std::string& where, int depth) {
    // The root has depth 0, so levels 0 to 63 are accepted and a node at depth 64 is refused. The
    // check precedes the recursion, which bounds the stack use for any source.
    if (depth >= kMaxActionDepth) {
        r.fail(where, "actions nested deeper than " + std::to_string(kMaxActionDepth));
        return false;
    }
    const Value* typeValue = r.member(v, "type", where);
    if (!typeValue) return false;
    // A name is looked up in typeByName, a number must be a position in types. With no types at
    // all the range is 0 to -1, so every number is refused and the indexing below stays within the
    // list.
    int type = -1;
    if (typeValue->IsString()) {
        auto it = typeByName.find(typeValue->GetString());
        if (it == typeByName.end()) {
            r.fail(where + ".type", std::string("no action type \"") + typeValue->GetString() + "\"");
            return false;
        }
        type = it->second;
    } else if (!r.integer(*typeValue, 0, static_cast<int>(types.size()) - 1, type, where + ".type")) {
        return false;
    }
    node.type = static_cast<int16_t>(type);
    const auto& kinds = types[static_cast<size_t>(type)].kinds;
    r.optional(v, "params", where, [&](const Value& pv, const std::string& pw) {
        // The type's own number of kinds is the maximum, which keeps kinds[i] in range below. A
        // shorter list is accepted here.
        if (!r.array(pv, pw, kinds.size())) return;
        for (rapidjson::SizeType i = 0; i < pv.Size(); ++i) {
            datawriter::ActionDataWriter::Param p;
            actionParam(r, kinds[i], pv[i], p, at(pw, i));
            // Added even if the read failed, because a parameter is matched to its kind by
            // position.
            node.params.push_back(std::move(p));
        }
    });
    r.optional(v, "children", where, [&](const Value& cv, const std::string& cw) {
        if (!r.array(cv, cw)) return;
        for (rapidjson::SizeType i = 0; i < cv.Size(); ++i) {
            datawriter::ActionDataWriter::Node child;
            if (actionNode(r, types, typeByName, cv[i], child, at(cw, i), depth + 1))
                node.children.push_back(std::move(child));
        }
    });
    return true;
}

}  // namespace

// Reads all types before the first action, since nodes look them up by name or number and check
// their parameters against the kinds. Both lists are required, though either may be empty.
bool compileGameAction(SourceReader& r, const Value& doc, std::string& bytes) {
    using Writer = datawriter::ActionDataWriter;
    Writer w;
    std::map<std::string, int> typeByName;
    const Value* types = r.member(doc, "types", "");
    if (!types || !r.array(*types, "types")) return false;
    for (rapidjson::SizeType t = 0; t < types->Size(); ++t) {
        const std::string tw = at("types", t);
        Writer::Type type;
        // The type number is the position; a stated one must agree.
        r.optional((*types)[t], "type", tw, [&](const Value& iv, const std::string& iw) {
            int n = 0;
            // A check only: the number read is not stored. "type": 3 is accepted at position 3 and
            // nowhere else.
            if (r.integer(iv, 0, kInt16Max, n, iw) && n != static_cast<int>(t))
                r.fail(iw, "type " + std::to_string(n) + " stands at position " + std::to_string(t));
        });
        if (const Value* name = r.member((*types)[t], "name", tw)) r.text(*name, type.name, tw + ".name");
        r.optional((*types)[t], "kinds", tw, [&](const Value& kv, const std::string& kw) {
            if (!r.array(kv, kw)) return;
            for (rapidjson::SizeType k = 0; k < kv.Size(); ++k)
                type.kinds.push_back(static_cast<int16_t>(actionKind(r, kv[k], at(kw, k))));
        });
        // emplace() keeps the first entry for a repeated name and reports the second as a fault. A
        // type with an empty name is not entered and can be chosen only by number.
        if (!type.name.empty() && !typeByName.emplace(type.name, static_cast<int>(t)).second)
            r.fail(tw + ".name", "type name \"" + type.name + "\" given twice");
        w.types.push_back(std::move(type));
    }
    const Value* actions = r.member(doc, "actions", "");
    if (!actions || !r.array(*actions, "actions")) return false;
    for (rapidjson::SizeType i = 0; i < actions->Size(); ++i) {
        const std::string aw = at("actions", i);
        const Value& av = (*actions)[i];
        Writer::Entry entry;
        if (!av.IsObject()) {
            r.fail(aw, "not an object");
            continue;
        }
        // An id jumps ahead: the ids passed over run nothing.
        r.optional(av, "id", aw, [&](const Value& iv, const std::string& iw) {
            const int next = static_cast<int>(w.entries.size());
            int id = 0;
            // The maximum is one below kInt16Max because the entry itself is added after the
            // resize: id 32766 makes 32767 entries.
            if (!r.integer(iv, 0, kInt16Max - 1, id, iw)) return;
            if (id < next)
                return r.fail(iw, "id " + std::to_string(id) + " comes after id " + std::to_string(next - 1) +
                                      ": ids ascend");
            // Fills the gap with default entries so that the push_back below lands on the stated
            // id. With 2 entries and id 5, positions 2 to 4 are filled and the action becomes
            // entry 5. An id equal to the current size changes nothing.
            w.entries.resize(static_cast<size_t>(id));
        });
        r.optional(av, "initial", aw, [&](const Value& iv, const std::string& iw) {
            Writer::InitialState s;
            // Checks the count before store runs, so the store functions can index v without a
            // test of their own. In these lambdas w is the place text and hides the Writer w
            // outside.
            auto numbers = [&](const char* name, size_t n, auto store) {
                r.optional(iv, name, iw, [&](const Value& v, const std::string& w) {
                    if (!v.IsArray() || v.Size() != n) return r.fail(w, "not " + std::to_string(n) + " numbers");
                    store(v, w);
                });
            };
            numbers("offset", 2, [&](const Value& v, const std::string& w) {
                int x = 0, y = 0;
                // Stored only when both numbers are good; the scale below differs in that each
                // factor is stored on its own.
                if (r.integer(v[0], INT_MIN, INT_MAX, x, w) && r.integer(v[1], INT_MIN, INT_MAX, y, w)) {
                    s.offsetX = x;
                    s.offsetY = y;
                }
            });
            numbers("scale", 2, [&](const Value& v, const std::string& w) {
                fixedValue(r, v[0], s.scaleX, w);
                fixedValue(r, v[1], s.scaleY, w);
            });
            numbers("rotation", 3, [&](const Value& v, const std::string& w) {
                int x = 0, y = 0, z = 0;
                // The int16 range is checked here so that the casts below cannot change a value.
                if (r.integer(v[0], kInt16Min, kInt16Max, x, w) && r.integer(v[1], kInt16Min, kInt16Max, y, w) &&
                    r.integer(v[2], kInt16Min, kInt16Max, z, w)) {
                    s.rotationX = static_cast<int16_t>(x);
                    s.rotationY = static_cast<int16_t>(y);
                    s.rotationZ = static_cast<int16_t>(z);
                }
            });
            r.optional(iv, "colour", iw, [&](const Value& v, const std::string& w) {
                std::string text;
                uint32_t rgba = 0;
                if (!r.text(v, text, w)) return;
                if (!colour(text, rgba)) return r.fail(w, "not #RRGGBB or #RRGGBBAA");
                // Each cast keeps the low byte of the shifted value: 0x11223380 gives r 0x11, g
                // 0x22, b 0x33 and a 0x80.
                s.r = static_cast<uint8_t>(rgba >> 24);
                s.g = static_cast<uint8_t>(rgba >> 16);
                s.b = static_cast<uint8_t>(rgba >> 8);
                s.a = static_cast<uint8_t>(rgba);
            });
            entry.initial = s;
        });
        r.optional(av, "action", aw, [&](const Value& nv, const std::string& nw) {
            Writer::Node node;
            // The root starts at depth 0. If it is refused, entry.action keeps its default, and
            // the recorded fault stops the build.
            if (actionNode(r, w.types, typeByName, nv, node, nw, 0)) entry.action = std::move(node);
        });
        w.entries.push_back(std::move(entry));
    }
    // Dropped nodes and skipped actions have all recorded a fault, so only a fully read document
    // gets to build().
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
