// Source kind "particles": the particle effects.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "datawriter/ParticleDataWriter.h"

namespace assetc {

namespace {

using Writer = datawriter::ParticleDataWriter;

// Events: {"id", "percent" (emitter and particle events only), "text",
// "int", "number", "text2"}.
template <class E>
void eventList(SourceReader& r, const Value& v, const std::string& where, bool withPercent, std::vector<E>& out) {
    // Appends to `out` without clearing it. An entry that has no valid id is dropped, while a
    // fault in one of its other fields is reported and the event is still added.
    if (!r.array(v, where)) return;
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        const std::string w = at(where, i);
        E e;
        const Value* id = r.member(v[i], "id", w);
        int value = 0;
        if (!id || !r.integer(*id, 0, 2147483647LL, value, w + ".id")) continue;
        e.id = value;
        // Must be a compile-time test: other event types need not have a `percent` member, and an
        // ordinary `if` would still have to compile the access to it. `withPercent` therefore has
        // an effect for Writer::Event alone.
        if constexpr (std::is_same_v<E, Writer::Event>) {
            if (withPercent)
                r.optional(v[i], "percent", w, [&](const Value& pv, const std::string& pw) {
                    // The range is tested only when the number could be read, so a value of the
                    // wrong type does not lead to a range message as well.
                    if (fraction(r, pv, e.percent, pw) && (e.percent < 0 || e.percent > 100)) r.fail(pw, "a percent from 0 to 100");
                });
        }
        textMember(r, v[i], "text", w, e.text1);
        int32Member(r, v[i], "int", w, e.intParam);
        r.optional(v[i], "number", w, [&](const Value& nv, const std::string& nw) { fraction(r, nv, e.floatParam, nw); });
        textMember(r, v[i], "text2", w, e.text2);
        out.push_back(std::move(e));
    }
}

// The list of pointers fixes the order: the first number of the JSON array goes to x, the second
// to y, the third to z.
void vec3Member(SourceReader& r, const Value& v, const char* name, const std::string& where, Writer::Vec3& out) {
    fractions(r, v, name, where, {&out.x, &out.y, &out.z});
}

// A path point's rotation or scale: {"relative", "values": [x, y, z],
// "variance": [x, y, z], "ease"}; present means enabled.
void pointChange(SourceReader& r, const Value& point, const char* name, const std::string& where, bool& relative,
                 bool& enabled, int8_t& ease, Writer::Vec3& values, Writer::Vec3& variance) {
    // Mere presence switches the change on, so "rotate": {} sets `enabled` and leaves the other
    // outputs at the values the caller's point started with.
    r.optional(point, name, where, [&](const Value& v, const std::string& w) {
        enabled = true;
        boolMember(r, v, "relative", w, relative);
        smallMember(r, v, "ease", w, ease, 0, 30);
        vec3Member(r, v, "values", w, values);
        vec3Member(r, v, "variance", w, variance);
    });
}

// An emitter of the tree and, from its "params", the parameter record kept
// under its name path.
void particleEmitter(SourceReader& r, const Value& v, const std::string& where, const std::string& parentPath,
                     int depth, datawriter::ParticleDataWriter::Emitter& e,
                     std::vector<datawriter::ParticleDataWriter::Record>& records) {
    // Without a readable name there is no path to file a record under, so the function returns
    // before it adds a record or looks at the children. The caller still appends the bare emitter
    // to its list.
    const Value* name = r.member(v, "name", where);
    if (!name || !r.text(*name, e.name, where + ".name")) return;
    // The backslash joins the parts of a name path, so one inside a name would make it look like
    // two levels.
    if (e.name.empty() || e.name.find('\\') != std::string::npos) r.fail(where + ".name", "a name is a non-empty text without \\");
    fractions(r, v, "position", where, {&e.x, &e.y});
    int32Member(r, v, "z", where, e.zOrder);
    textMember(r, v, "path", where, e.pathName);
    datawriter::ParticleDataWriter::Record rec;
    rec.name = e.name;
    // For the emitter "spark" in layer "main" of effect "fire" the path is fire\main\spark, and a
    // child "dot" gets fire\main\spark\dot. The parent path comes from the caller, which has to
    // pass it without a trailing backslash.
    rec.namePath = parentPath + "\\" + e.name;
    // All of these settings go into the record, not into the emitter of the tree. The two belong
    // together through the name and the name path. An emitter without "params" still gets a
    // record, holding the defaults.
    r.optional(v, "params", where, [&](const Value& p, const std::string& w) {
        textMember(r, p, "texture", w, rec.textureFile);
        textMember(r, p, "path", w, rec.pathName);
        textMember(r, p, "deathEffect", w, rec.deathEffectName);
        boolMember(r, p, "loopForever", w, rec.loopForever);
        boolMember(r, p, "rotationFollowsDirection", w, rec.rotationFollowsDirection);
        boolMember(r, p, "separateSize", w, rec.separateWidthHeight);
        // The position in this list is the index in flags105, so "sharedColour" sets element 0 and
        // "parentColour" element 6. Reordering the names would silently change which flag each one
        // sets.
        const char* flags[7] = {"sharedColour", "sharedSize", "constantSize", "spread",
                                "parentAngle", "parentSpeed", "parentColour"};
        for (int f = 0; f < 7; ++f) boolMember(r, p, flags[f], w, rec.flags105[f]);
        textMember(r, p, "animatedTexture", w, rec.dynamicTextureName);
        // Whether the zone named by "image" exists cannot be decided yet, since the zones are read
        // after the effects. compileParticles checks it at the end, for kind 2.
        r.optional(p, "createZone", w, [&](const Value& z, const std::string& zw) {
            smallMember(r, z, "kind", zw, rec.createZoneKind, 0, 2);
            boolMember(r, z, "edge", zw, rec.zoneEdgeOnly);
            textMember(r, z, "image", zw, rec.createZoneImageName);
        });
        r.optional(p, "emitterEvents", w,
                   [&](const Value& ev, const std::string& ew) { eventList(r, ev, ew, true, rec.emitterEvents); });
        r.optional(p, "particleEvents", w,
                   [&](const Value& ev, const std::string& ew) { eventList(r, ev, ew, true, rec.particleEvents); });
        boolMember(r, p, "removeWhenFinished", w, rec.removeWhenFinished);
        boolMember(r, p, "continuous", w, rec.continuousEmission);
        smallMember(r, p, "emitterMode", w, rec.emitterMode, -128, 127);
        smallMember(r, p, "positionType", w, rec.positionType, 0, 2);
        smallMember(r, p, "colorMode", w, rec.colorMode, 0, 3);
        int32Member(r, p, "total", w, rec.totalParticles, 0);
        int32Member(r, p, "loops", w, rec.loopCount, 0);
        r.optional(p, "duration", w, [&](const Value& d, const std::string& dw) { fraction(r, d, rec.duration, dw); });
        smallMember(r, p, "blendSrc", w, rec.blendSrc, 0, kInt16Max);
        smallMember(r, p, "blendDst", w, rec.blendDst, 0, kInt16Max);
        r.optional(p, "timeLines", w, [&](const Value& lines, const std::string& lw) {
            // Types run from 0 to 65, so 66 entries leave room for one time line of each type.
            if (!r.array(lines, lw, 66)) return;
            for (rapidjson::SizeType i = 0; i < lines.Size(); ++i) {
                const std::string tw = at(lw, i);
                datawriter::ParticleDataWriter::TimeLine t;
                const Value* type = r.member(lines[i], "type", tw);
                int ty = 0;
                // A time line without a valid type is dropped whole, and its keys are not looked
                // at.
                if (!type || !r.integer(*type, 0, 65, ty, tw + ".type")) continue;
                t.type = static_cast<int16_t>(ty);
                r.optional(lines[i], "keys", tw, [&](const Value& keys, const std::string& kw) {
                    if (!r.array(keys, kw)) return;
                    // Starts below any valid percent, so that a first key at 0 passes the order
                    // test.
                    double last = -1;
                    for (rapidjson::SizeType k = 0; k < keys.Size(); ++k) {
                        double percent = 0, value = 0;
                        if (!keys[k].IsArray() || keys[k].Size() != 2) {
                            r.fail(at(kw, k), "not [percent, value]");
                            continue;
                        }
                        if (!fraction(r, keys[k][0], percent, at(kw, k)) || !fraction(r, keys[k][1], value, at(kw, k)))
                            continue;
                        // Equal neighbours are allowed: 0, 50, 50, 100 passes, and the value can
                        // jump at 50. In 0, 60, 40 the third key is reported.
                        if (percent < 0 || percent > 100 || percent < last)
                            r.fail(at(kw, k), "percents rise from 0 to 100");
                        // Updated even after a failed key, so each key is compared with its direct
                        // predecessor: in 0, 60, 40, 50 just the 40 is reported.
                        last = percent;
                        t.keys.emplace_back(percent, value);
                    }
                });
                rec.timeLines.push_back(std::move(t));
            }
        });
    });
    // Adding the record before the children are visited puts a parent ahead of its descendants in
    // the flat list. It is copied, not moved, because rec.namePath is needed below as the
    // children's parent path.
    records.push_back(rec);
    r.optional(v, "children", where, [&](const Value& c, const std::string& cw) {
        if (!r.array(c, cw)) return;
        // Depth counts from 1 at the layer's own emitters, so one at depth 8 may not have a
        // "children" array, not even an empty one. The limit also bounds the recursion.
        if (depth >= 8) {
            r.fail(cw, "emitters nest at most 8 deep");
            return;
        }
        for (rapidjson::SizeType i = 0; i < c.Size(); ++i) {
            datawriter::ParticleDataWriter::Emitter child;
            // The child goes into its parent's tree while its record goes into the one list shared
            // by the whole recursion.
            particleEmitter(r, c[i], at(cw, i), rec.namePath, depth + 1, child, records);
            e.children.push_back(std::move(child));
        }
    });
}

}  // namespace

// Fills one File in memory and builds the bytes at the very end. The reading order matters: the
// effects collect the emitter records, create zones and clip textures come before the animated
// textures that refer to clips, and the references held by the records are checked last. Only
// "effects" is required; without it nothing else is examined except the header.
bool compileParticles(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::ParticleDataWriter::File f;
    textMember(r, doc, "header", "", f.header);
    const Value* effects = r.member(doc, "effects", "");
    if (!effects || !r.array(*effects, "effects")) return false;
    // Effect names must be unique because each one begins the name paths of its emitters. A
    // repeated effect is reported but still read, so its own errors show up too.
    std::set<std::string> effectNames;
    for (rapidjson::SizeType i = 0; i < effects->Size(); ++i) {
        const std::string w = at("effects", i);
        const Value& ev = (*effects)[i];
        datawriter::ParticleDataWriter::Effect e;
        const Value* name = r.member(ev, "name", w);
        if (!name || !r.text(*name, e.name, w + ".name")) continue;
        if (!effectNames.insert(e.name).second) r.fail(w, "effect \"" + e.name + "\" given twice");
        fractions(r, ev, "position", w, {&e.x, &e.y});
        int32Member(r, ev, "z", w, e.zOrder);
        textMember(r, ev, "path", w, e.pathName);
        r.optional(ev, "layers", w, [&](const Value& layers, const std::string& lw) {
            if (!r.array(layers, lw)) return;
            for (rapidjson::SizeType j = 0; j < layers.Size(); ++j) {
                const std::string yw = at(lw, j);
                datawriter::ParticleDataWriter::Layer l;
                const Value* ln = r.member(layers[j], "name", yw);
                // A layer's name is part of every name path below it, so a layer without one is
                // skipped together with its emitters.
                if (!ln || !r.text(*ln, l.name, yw + ".name")) continue;
                fractions(r, layers[j], "position", yw, {&l.x, &l.y});
                int32Member(r, layers[j], "z", yw, l.zOrder);
                textMember(r, layers[j], "path", yw, l.pathName);
                r.optional(layers[j], "emitters", yw, [&](const Value& em, const std::string& ew) {
                    if (!r.array(em, ew)) return;
                    for (rapidjson::SizeType k = 0; k < em.Size(); ++k) {
                        datawriter::ParticleDataWriter::Emitter emitter;
                        // Starts the recursion at depth 1 with effect\layer as the parent path.
                        // Records from all effects and layers gather in f.records, while the
                        // emitter itself stays in its layer.
                        particleEmitter(r, em[k], at(ew, k), e.name + "\\" + l.name, 1, emitter, f.records);
                        l.emitters.push_back(std::move(emitter));
                    }
                });
                e.layers.push_back(std::move(l));
            }
        });
        f.effects.push_back(std::move(e));
    }
    r.optional(doc, "paths", "", [&](const Value& paths, const std::string& pw) {
        if (!r.array(paths, pw)) return;
        for (rapidjson::SizeType i = 0; i < paths.Size(); ++i) {
            const std::string w = at(pw, i);
            datawriter::ParticleDataWriter::Path p;
            const Value* name = r.member(paths[i], "name", w);
            // A path without a readable name is left out, and its points are not examined.
            if (!name || !r.text(*name, p.name, w + ".name")) continue;
            vec3Member(r, paths[i], "offset", w, p.offset);
            vec3Member(r, paths[i], "offsetVariance", w, p.offsetVariance);
            boolMember(r, paths[i], "loopForever", w, p.loopForever);
            boolMember(r, paths[i], "rebuild", w, p.rebuildEachPass);
            int32Member(r, paths[i], "repeat", w, p.repeatCount, 0);
            smallMember(r, paths[i], "ease", w, p.ease, 0, 30);
            r.optional(paths[i], "points", w, [&](const Value& points, const std::string& qw) {
                if (!r.array(points, qw)) return;
                for (rapidjson::SizeType k = 0; k < points.Size(); ++k) {
                    const std::string kw = at(qw, k);
                    datawriter::ParticleDataWriter::PathPoint q;
                    // Kind is limited to 0 and 1. The target and both control points are read for
                    // either kind, whether or not they are given a use.
                    smallMember(r, points[k], "kind", kw, q.kind, 0, 1);
                    r.optional(points[k], "duration", kw,
                               [&](const Value& d, const std::string& dw) { fraction(r, d, q.duration, dw); });
                    r.optional(points[k], "variance", kw,
                               [&](const Value& d, const std::string& dw) { fraction(r, d, q.durationVariance, dw); });
                    smallMember(r, points[k], "ease", kw, q.ease, 0, 30);
                    vec3Member(r, points[k], "target", kw, q.target);
                    vec3Member(r, points[k], "targetVariance", kw, q.targetVariance);
                    vec3Member(r, points[k], "control1", kw, q.control1);
                    vec3Member(r, points[k], "control1Variance", kw, q.control1Variance);
                    vec3Member(r, points[k], "control2", kw, q.control2);
                    vec3Member(r, points[k], "control2Variance", kw, q.control2Variance);
                    // The flags, ease and vectors are separate members of the point, so they are
                    // passed one by one. Several neighbours have the same type, and the compiler
                    // would not notice two of them being swapped.
                    pointChange(r, points[k], "rotate", kw, q.rotateRelative, q.rotateEnabled, q.rotateEase, q.rotate,
                                q.rotateVariance);
                    pointChange(r, points[k], "scale", kw, q.scaleRelative, q.scaleEnabled, q.scaleEase, q.scale,
                                q.scaleVariance);
                    // Skew has two components instead of three, so it cannot go through
                    // pointChange. The same rule holds: being present is what enables it.
                    r.optional(points[k], "skew", kw, [&](const Value& v, const std::string& sw) {
                        q.skewEnabled = true;
                        boolMember(r, v, "relative", sw, q.skewRelative);
                        smallMember(r, v, "ease", sw, q.skewEase, 0, 30);
                        fractions(r, v, "values", sw, {&q.skewX, &q.skewY});
                        fractions(r, v, "variance", sw, {&q.skewVarianceX, &q.skewVarianceY});
                    });
                    // Events of a path point have no percent, hence the `false`.
                    r.optional(points[k], "events", kw,
                               [&](const Value& ev, const std::string& ew) { eventList(r, ev, ew, false, q.events); });
                    p.points.push_back(std::move(q));
                }
            });
            f.paths.push_back(std::move(p));
        }
    });
    r.optional(doc, "createZones", "", [&](const Value& zones, const std::string& zw) {
        if (!r.array(zones, zw)) return;
        for (rapidjson::SizeType i = 0; i < zones.Size(); ++i) {
            const std::string w = at(zw, i);
            Writer::CreateZone z;
            textMember(r, zones[i], "name", w, z.name);
            r.optional(zones[i], "origin", w, [&](const Value& o, const std::string& ow) {
                if (!o.IsArray() || o.Size() != 2) return r.fail(ow, "not [x, y]");
                int x = 0, y = 0;
                // The origin is stored only when both numbers are valid, so it is never half set.
                // The range check makes the narrowing casts exact.
                if (r.integer(o[0], kInt16Min, kInt16Max, x, ow) && r.integer(o[1], kInt16Min, kInt16Max, y, ow)) {
                    z.originX = static_cast<int16_t>(x);
                    z.originY = static_cast<int16_t>(y);
                }
            });
            r.optional(zones[i], "points", w, [&](const Value& pts, const std::string& pw) {
                if (!r.array(pts, pw)) return;
                for (rapidjson::SizeType k = 0; k < pts.Size(); ++k) {
                    int x = 0, y = 0;
                    if (!pts[k].IsArray() || pts[k].Size() != 2) {
                        r.fail(at(pw, k), "not [x, y]");
                        continue;
                    }
                    // A point is packed into 32 bits with x in the upper half and y in the lower:
                    // [3, 5] becomes 3 * 65536 + 5 = 196613. The limit of 65535 keeps y from
                    // spilling into x, and x is made unsigned before the shift because a large
                    // value would overflow a signed int.
                    if (r.integer(pts[k][0], 0, 65535, x, at(pw, k)) && r.integer(pts[k][1], 0, 65535, y, at(pw, k)))
                        z.points.push_back(static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y));
                }
            });
            f.createZones.push_back(std::move(z));
        }
    });
    std::set<std::string> clipNames, animatedNames, zoneNames;
    // The zones are complete by now, so their names can be gathered in one go. The other two sets
    // grow as their lists are read.
    for (const auto& z : f.createZones) zoneNames.insert(z.name);
    r.optional(doc, "clipTextures", "", [&](const Value& clips, const std::string& cw) {
        if (!r.array(clips, cw)) return;
        for (rapidjson::SizeType i = 0; i < clips.Size(); ++i) {
            const std::string w = at(cw, i);
            Writer::ClipTexture t;
            textMember(r, clips[i], "name", w, t.name);
            textMember(r, clips[i], "texture", w, t.textureFile);
            r.optional(clips[i], "grid", w, [&](const Value& g, const std::string& gw) {
                if (!g.IsArray() || g.Size() != 2) return r.fail(gw, "not [columns, rows]");
                int columns = 0, rows = 0;
                // Columns and rows are taken together or not at all, and neither can be 0.
                if (r.integer(g[0], 1, 1024, columns, gw) && r.integer(g[1], 1, 1024, rows, gw)) {
                    t.columns = columns;
                    t.rows = rows;
                }
            });
            // The name has to be recorded before the next line moves `t` away, as its string is
            // unspecified after that.
            clipNames.insert(t.name);
            f.clipTextures.push_back(std::move(t));
        }
    });
    r.optional(doc, "animatedTextures", "", [&](const Value& list, const std::string& aw) {
        if (!r.array(list, aw)) return;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const std::string w = at(aw, i);
            Writer::DynamicTexture t;
            textMember(r, list[i], "name", w, t.name);
            textMember(r, list[i], "clip", w, t.clipTextureName);
            // Works because the clip textures have been read in full above. Their order in the
            // document makes no difference, since members are looked up by name.
            if (!clipNames.count(t.clipTextureName)) r.fail(w + ".clip", "no clip texture \"" + t.clipTextureName + "\"");
            // This default survives when "play" is absent, so a texture without it gets play mode
            // 0.
            std::string play = "loop";
            textMember(r, list[i], "play", w, play);
            if (play == "loop") t.playMode = 0;
            else if (play == "once") t.playMode = 1;
            else if (play == "still") t.playMode = 2;
            else r.fail(w + ".play", "one of \"loop\", \"once\", \"still\"");
            boolMember(r, list[i], "randomStart", w, t.randomStartFrame);
            r.optional(list[i], "frames", w, [&](const Value& fr, const std::string& fw) {
                if (!r.array(fr, fw)) return;
                for (rapidjson::SizeType k = 0; k < fr.Size(); ++k) {
                    int frame = 0, duration = 0;
                    if (!fr[k].IsArray() || fr[k].Size() != 2) {
                        r.fail(at(fw, k), "not [frame, duration in drawn frames]");
                        continue;
                    }
                    // A duration is at least 1 drawn frame, while frame numbers start at 0. The
                    // pair is added only if both are valid.
                    if (r.integer(fr[k][0], 0, kInt16Max, frame, at(fw, k)) &&
                        r.integer(fr[k][1], 1, kInt16Max, duration, at(fw, k)))
                        t.frames.emplace_back(static_cast<int16_t>(frame), static_cast<int16_t>(duration));
                }
            });
            // As with the clips, the name is taken before the texture is moved into the list.
            animatedNames.insert(t.name);
            f.dynamicTextures.push_back(std::move(t));
        }
    });
    // What the emitters name must be there.
    for (const auto& rec : f.records) {
        // An empty name means that the emitter uses no animated texture. The check has to wait
        // until here because the emitters were read before the textures.
        if (!rec.dynamicTextureName.empty() && !animatedNames.count(rec.dynamicTextureName))
            r.fail(rec.namePath, "no animated texture \"" + rec.dynamicTextureName + "\"");
        // The zone name matters for kind 2 alone; with kind 0 or 1 it may be empty or unknown. The
        // message gives the emitter's name path, as the record does not keep its place in the
        // document.
        if (rec.createZoneKind == 2 && !zoneNames.count(rec.createZoneImageName))
            r.fail(rec.namePath, "no create zone \"" + rec.createZoneImageName + "\"");
    }
    // Every error skipped over above ends here, so a partly filled File never reaches the writer
    // and `bytes` stays as the caller left it.
    if (!r.ok()) return false;
    auto built = datawriter::ParticleDataWriter::build(f);
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
