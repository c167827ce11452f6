// Source kind "spaction": a skeleton action file ("ANIMATION/<skeleton>.sp"):
// the skeleton's actions in index order with their attack and collision boxes,
// and sound time lines (kept in the file, skipped by the game).

#include <set>
#include <string>

#include "assetc/SourceKinds.h"
#include "datawriter/SkeletonActionWriter.h"

namespace assetc {

namespace {

using Writer = datawriter::SkeletonActionWriter;

// [x1, y1, x2, y2], the two corners of a box.
void boxMember(SourceReader& r, const Value& object, const char* name, const std::string& where, Writer::Box& out) {
    // A box that is left out keeps what the caller passed in, here the default box of a new
    // action.
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        // The count is tested first because the loop reads exactly four places.
        if (!v.IsArray() || v.Size() != 4) return r.fail(w, "not a box [x1, y1, x2, y2]");
        int c[4] = {0, 0, 0, 0};
        // The range fits int16_t, so the casts below lose nothing. The corners are stored in the
        // order given, without sorting.
        for (rapidjson::SizeType i = 0; i < 4; ++i) r.integer(v[i], kInt16Min, kInt16Max, c[i], w);
        out = {static_cast<int16_t>(c[0]), static_cast<int16_t>(c[1]), static_cast<int16_t>(c[2]),
               static_cast<int16_t>(c[3])};
    });
}

}  // namespace

// Reads the optional sound time lines and the required actions into one writer, then builds the
// bytes. Actions keep their document order, and that order is their index, so inserting one in the
// middle shifts the index of those after it.
bool compileSkeletonActions(SourceReader& r, const Value& doc, std::string& bytes) {
    Writer w;
    r.optional(doc, "soundTimeLines", "", [&](const Value& lines, const std::string& where) {
        if (!r.array(lines, where)) return;
        for (rapidjson::SizeType i = 0; i < lines.Size(); ++i) {
            const std::string lw = at(where, i);
            Writer::SoundTimeLine line;
            if (const Value* name = r.member(lines[i], "name", lw)) r.text(*name, line.name, lw + ".name");
            r.optional(lines[i], "entries", lw, [&](const Value& entries, const std::string& ew) {
                if (!r.array(entries, ew)) return;
                for (rapidjson::SizeType e = 0; e < entries.Size(); ++e) {
                    const std::string w1 = at(ew, e);
                    if (!entries[e].IsArray() || entries[e].Size() != 2) {
                        r.fail(w1, "not an entry [name, value]");
                        continue;
                    }
                    Writer::SoundEntry entry;
                    int value = 0;
                    // The number is read only when the name is a text. An entry that fails here is
                    // still added, but the reader is then no longer ok and the file is not built.
                    if (r.text(entries[e][0], entry.name, w1) && r.integer(entries[e][1], kInt16Min, kInt16Max, value, w1))
                        entry.value = static_cast<int16_t>(value);
                    line.entries.push_back(std::move(entry));
                }
            });
            w.soundTimeLines.push_back(std::move(line));
        }
    });
    const Value* actions = r.member(doc, "actions", "");
    if (!actions || !r.array(*actions, "actions")) return false;
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < actions->Size(); ++i) {
        const std::string aw = at("actions", i);
        Writer::Action action;
        const Value* name = r.member((*actions)[i], "name", aw);
        // Skipping an action would move the later ones down by one index. That never reaches a
        // file, since the ok() test below ends the run first.
        if (!name || !r.text(*name, action.name, aw + ".name")) continue;
        // The game finds an action's index by its name: one name, one action.
        if (action.name.empty() || !names.insert(action.name).second)
            r.fail(aw + ".name", "an action name is a text given once");
        boxMember(r, (*actions)[i], "attack", aw, action.attack);
        boxMember(r, (*actions)[i], "collision", aw, action.collision);
        w.actions.push_back(std::move(action));
    }
    // The one gate for the boxes, names and time lines above: their helpers report to the reader
    // and return nothing that is looked at here.
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
