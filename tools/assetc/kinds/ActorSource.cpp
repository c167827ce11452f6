// Source kind "actor": a clip animation ("ANIMATION/<name>.actor"): images
// (with alternatives for suit changes), modules cut from them, frames of
// placed modules, actions of sequences, boxes and colour transforms. Every
// index must name an entry of its list: the game trusts the indices of a
// valid file.

#include <string>
#include <vector>

#include "assetc/SourceKinds.h"
#include "datawriter/ActorWriter.h"

namespace assetc {

namespace {

using Writer = datawriter::ActorWriter;

// Exactly n 16-bit integers.
bool int16s(SourceReader& r, const Value& v, size_t n, int16_t* out, const std::string& where) {
    // The count must match before the loop, which indexes both v and out up to n. On a wrong count
    // out is not written at all.
    if (!v.IsArray() || v.Size() != n) {
        r.fail(where, "not " + std::to_string(n) + " integers");
        return false;
    }
    bool ok = true;
    for (rapidjson::SizeType i = 0; i < n; ++i) {
        int x = 0;
        // The read stands before `&& ok` so that it still runs after an earlier fault, and each
        // bad entry gets its own report.
        ok = r.integer(v[i], kInt16Min, kInt16Max, x, at(where, i)) && ok;
        // A faulty entry is stored as 0, since x keeps its start value when the read fails.
        out[i] = static_cast<int16_t>(x);
    }
    return ok;
}

// An optional index into a list of `size` entries (or -1 when `noneAllowed`).
template <class T>
void indexMember(SourceReader& r, const Value& object, const char* name, const std::string& where, T& out,
                 size_t size, const char* list, bool noneAllowed = false) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        int i = 0;
        if (r.integer(v, noneAllowed ? -1 : 0, kInt16Max, i, w)) out = static_cast<T>(i);
    });
    // The check looks at out, not at the member, so it also covers a default left by an absent or
    // unreadable member. With an empty list an index of 0 is therefore a fault even if the source
    // never mentions it. -1 passes only with noneAllowed; with 3 entries, 0 to 2 pass and 3 fails.
    const long long i = static_cast<long long>(out);
    if ((i < 0 && !(noneAllowed && i == -1)) || (i >= 0 && static_cast<size_t>(i) >= size))
        r.fail(where.empty() ? name : where + "." + name, "no " + std::string(list) + " " + std::to_string(i));
}

template <class F>
void eachOf(SourceReader& r, const Value& doc, const char* name, size_t max, F read) {
    // An absent list counts as empty. The empty outer place makes entry places start with the list
    // name, as in "frames[4]".
    r.optional(doc, name, "", [&](const Value& list, const std::string& where) {
        if (!r.array(list, where, max)) return;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) read(list[i], at(where, i));
    });
}

}  // namespace

// Reads the lists in the order of their references: images before modules, boxes, colour
// transforms and modules before frames, frames before actions. Each index is checked against the
// size its list has reached, so moving a block ahead of the one it refers to would make good
// indices fail. bytes is assigned only after a read without faults.
bool compileActor(SourceReader& r, const Value& doc, std::string& bytes) {
    Writer w;
    smallMember(r, doc, "actorKind", "", w.kind, -128, 127);

    eachOf(r, doc, "images", 255, [&](const Value& v, const std::string& iw) {
        Writer::Image image;
        if (const Value* name = r.member(v, "name", iw)) r.text(*name, image.name, iw + ".name");
        r.optional(v, "alternatives", iw, [&](const Value& alts, const std::string& aw) {
            if (!r.array(alts, aw, 127)) return;
            for (rapidjson::SizeType k = 0; k < alts.Size(); ++k) {
                std::string alt;
                if (r.text(alts[k], alt, at(aw, k))) image.alternatives.push_back(alt);
            }
        });
        // The image is added even if its name or an alternative was faulty. Dropping it would
        // shift later positions and cause misleading index faults in the modules; the recorded
        // fault already prevents any output.
        w.images.push_back(std::move(image));
    });

    eachOf(r, doc, "modules", 65535, [&](const Value& v, const std::string& mw) {
        Writer::Module m;
        indexMember(r, v, "image", mw, m.image, w.images.size(), "image");
        int16_t rect[4] = {0, 0, 0, 0};
        if (const Value* rv = r.member(v, "rect", mw)) int16s(r, *rv, 4, rect, mw + ".rect");
        m.x = rect[0], m.y = rect[1], m.width = rect[2], m.height = rect[3];
        w.modules.push_back(m);
    });

    // Shared by both box lists. A faulty box still takes its place in the list, with 0 for what
    // could not be read, so the frames' index checks see the full count.
    auto box = [&](const Value& v, const std::string& bw, std::vector<Writer::Box>& out) {
        int16_t c[4] = {0, 0, 0, 0};
        int16s(r, v, 4, c, bw);
        out.push_back({c[0], c[1], c[2], c[3]});
    };
    eachOf(r, doc, "collisionBoxes", 32767, [&](const Value& v, const std::string& bw) { box(v, bw, w.collisionBoxes); });
    eachOf(r, doc, "attackBoxes", 32767, [&](const Value& v, const std::string& bw) { box(v, bw, w.attackBoxes); });

    eachOf(r, doc, "colorTransforms", 32767, [&](const Value& v, const std::string& tw) {
        Writer::ColorTransform t;
        smallMember(r, v, "angle", tw, t.angle, kInt16Min, kInt16Max);
        fractions(r, v, "scale", tw, {&t.scaleX, &t.scaleY});
        r.optional(v, "colour", tw, [&](const Value& cv, const std::string& cw) {
            std::string text;
            uint32_t rgba = 0;
            if (!r.text(cv, text, cw)) return;
            if (!colour(text, rgba)) return r.fail(cw, "not #RRGGBB or #RRGGBBAA");
            // colour() gives 0xRRGGBBAA and this field wants 0xAARRGGBB: 0x11223380 shifted left
            // by 24 leaves 0x80000000, shifted right by 8 gives 0x00112233, and together they make
            // 0x80112233.
            t.argb = (rgba << 24) | (rgba >> 8);  // alpha to the top byte
        });
        w.colorTransforms.push_back(t);
    });

    // Counts placed modules over all frames. The limit of 255 per frame does not bound the sum:
    // 300 frames of 255 modules are 76500, which the check after the loop refuses.
    size_t placedTotal = 0;
    eachOf(r, doc, "frames", 65535, [&](const Value& v, const std::string& fw) {
        Writer::Frame f;
        indexMember(r, v, "collisionBox", fw, f.collisionBox, w.collisionBoxes.size(), "collision box");
        indexMember(r, v, "attackBox", fw, f.attackBox, w.attackBoxes.size(), "attack box");
        r.optional(v, "modules", fw, [&](const Value& list, const std::string& lw) {
            if (!r.array(list, lw, 255)) return;
            for (rapidjson::SizeType j = 0; j < list.Size(); ++j) {
                const std::string pw = at(lw, j);
                Writer::PlacedModule p;
                indexMember(r, list[j], "module", pw, p.module, w.modules.size(), "module");
                smallMember(r, list[j], "transform", pw, p.transform, 0, 7);
                r.optional(list[j], "at", pw, [&](const Value& av, const std::string& aw) {
                    int16_t xy[2] = {0, 0};
                    // Both coordinates are taken together or not at all, so a half-read pair never
                    // reaches p.
                    if (int16s(r, av, 2, xy, aw)) p.x = xy[0], p.y = xy[1];
                });
                // The only index here that may be -1, for a module placed without a colour
                // transform.
                indexMember(r, list[j], "colorTransform", pw, p.colorTransform, w.colorTransforms.size(),
                            "colour transform", true);
                f.modules.push_back(p);
            }
        });
        placedTotal += f.modules.size();
        w.frames.push_back(std::move(f));
    });
    if (placedTotal > 65535) r.fail("frames", "more than 65535 placed modules");

    // The same kind of sum as for the placed modules: 255 sequences per action is a local limit,
    // while 32767 holds for all actions together.
    size_t sequenceTotal = 0;
    eachOf(r, doc, "actions", 32767, [&](const Value& v, const std::string& aw) {
        Writer::Action a;
        smallMember(r, v, "value", aw, a.value, -128, 127);
        r.optional(v, "sequences", aw, [&](const Value& list, const std::string& lw) {
            if (!r.array(list, lw, 255)) return;
            for (rapidjson::SizeType s = 0; s < list.Size(); ++s) {
                const std::string sw = at(lw, s);
                const Value& sv = list[s];
                Writer::Sequence q;
                indexMember(r, sv, "frame", sw, q.frame, w.frames.size(), "frame");
                smallMember(r, sv, "duration", sw, q.duration, 0, 255);
                smallMember(r, sv, "sound", sw, q.sound, -1, kInt16Max);
                // Reads straight into q.base, which therefore needs room for four int16_t values.
                r.optional(sv, "base", sw, [&](const Value& bv, const std::string& bw) { int16s(r, bv, 4, q.base, bw); });
                r.optional(sv, "custom", sw, [&](const Value& cv, const std::string& cw) {
                    if (!r.array(cv, cw)) return;
                    for (rapidjson::SizeType k = 0; k < cv.Size(); ++k) {
                        int16_t pair[2] = {0, 0};
                        // Only complete pairs are kept. Nothing refers to them by index, so
                        // leaving out a faulty one misleads no later check.
                        if (int16s(r, cv[k], 2, pair, at(cw, k))) q.custom.emplace_back(pair[0], pair[1]);
                    }
                });
                r.optional(sv, "zones", sw, [&](const Value& zv, const std::string& zw) {
                    if (!r.array(zv, zw)) return;
                    for (rapidjson::SizeType k = 0; k < zv.Size(); ++k) {
                        int16_t z[5] = {0, 0, 0, 0, 0};
                        if (int16s(r, zv[k], 5, z, at(zw, k))) q.zones.push_back({z[0], z[1], z[2], z[3], z[4]});
                    }
                });
                a.sequences.push_back(std::move(q));
            }
        });
        sequenceTotal += a.sequences.size();
        w.actions.push_back(std::move(a));
    });
    if (sequenceTotal > 32767) r.fail("actions", "more than 32767 sequences");

    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
