// Source kind "particles": the particle effects.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/ParticleDataWriter.h"

namespace assetc {

namespace {

// An emitter of the tree and, from its "params", the parameter record kept
// under its name path.
void particleEmitter(SourceReader& r, const Value& v, const std::string& where, const std::string& parentPath,
                     int depth, datawriter::ParticleDataWriter::Emitter& e,
                     std::vector<datawriter::ParticleDataWriter::Record>& records) {
    const Value* name = r.member(v, "name", where);
    if (!name || !r.text(*name, e.name, where + ".name")) return;
    if (e.name.empty() || e.name.find('\\') != std::string::npos) r.fail(where + ".name", "a name is a non-empty text without \\");
    fractions(r, v, "position", where, {&e.x, &e.y});
    int32Member(r, v, "z", where, e.zOrder);
    textMember(r, v, "path", where, e.pathName);
    datawriter::ParticleDataWriter::Record rec;
    rec.name = e.name;
    rec.namePath = parentPath + "\\" + e.name;
    r.optional(v, "params", where, [&](const Value& p, const std::string& w) {
        textMember(r, p, "texture", w, rec.textureFile);
        textMember(r, p, "path", w, rec.pathName);
        textMember(r, p, "deathEffect", w, rec.deathEffectName);
        boolMember(r, p, "loopForever", w, rec.loopForever);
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
            if (!r.array(lines, lw, 66)) return;
            for (rapidjson::SizeType i = 0; i < lines.Size(); ++i) {
                const std::string tw = at(lw, i);
                datawriter::ParticleDataWriter::TimeLine t;
                const Value* type = r.member(lines[i], "type", tw);
                int ty = 0;
                if (!type || !r.integer(*type, 0, 65, ty, tw + ".type")) continue;
                t.type = static_cast<int16_t>(ty);
                r.optional(lines[i], "keys", tw, [&](const Value& keys, const std::string& kw) {
                    if (!r.array(keys, kw)) return;
                    double last = -1;
                    for (rapidjson::SizeType k = 0; k < keys.Size(); ++k) {
                        double percent = 0, value = 0;
                        if (!keys[k].IsArray() || keys[k].Size() != 2) {
                            r.fail(at(kw, k), "not [percent, value]");
                            continue;
                        }
                        if (!fraction(r, keys[k][0], percent, at(kw, k)) || !fraction(r, keys[k][1], value, at(kw, k)))
                            continue;
                        if (percent < 0 || percent > 100 || percent < last)
                            r.fail(at(kw, k), "percents rise from 0 to 100");
                        last = percent;
                        t.keys.emplace_back(percent, value);
                    }
                });
                rec.timeLines.push_back(std::move(t));
            }
        });
    });
    records.push_back(rec);
    r.optional(v, "children", where, [&](const Value& c, const std::string& cw) {
        if (!r.array(c, cw)) return;
        if (depth >= 8) {
            r.fail(cw, "emitters nest at most 8 deep");
            return;
        }
        for (rapidjson::SizeType i = 0; i < c.Size(); ++i) {
            datawriter::ParticleDataWriter::Emitter child;
            particleEmitter(r, c[i], at(cw, i), rec.namePath, depth + 1, child, records);
            e.children.push_back(std::move(child));
        }
    });
}

}  // namespace

bool compileParticles(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::ParticleDataWriter::File f;
    textMember(r, doc, "header", "", f.header);
    const Value* effects = r.member(doc, "effects", "");
    if (!effects || !r.array(*effects, "effects")) return false;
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
                if (!ln || !r.text(*ln, l.name, yw + ".name")) continue;
                fractions(r, layers[j], "position", yw, {&l.x, &l.y});
                int32Member(r, layers[j], "z", yw, l.zOrder);
                textMember(r, layers[j], "path", yw, l.pathName);
                r.optional(layers[j], "emitters", yw, [&](const Value& em, const std::string& ew) {
                    if (!r.array(em, ew)) return;
                    for (rapidjson::SizeType k = 0; k < em.Size(); ++k) {
                        datawriter::ParticleDataWriter::Emitter emitter;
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
            if (!name || !r.text(*name, p.name, w + ".name")) continue;
            fractions(r, paths[i], "offset", w, {&p.offset.x, &p.offset.y, &p.offset.z});
            boolMember(r, paths[i], "loopForever", w, p.loopForever);
            int32Member(r, paths[i], "repeat", w, p.repeatCount, 0);
            smallMember(r, paths[i], "ease", w, p.ease, 0, 30);
            r.optional(paths[i], "points", w, [&](const Value& points, const std::string& qw) {
                if (!r.array(points, qw)) return;
                for (rapidjson::SizeType k = 0; k < points.Size(); ++k) {
                    const std::string kw = at(qw, k);
                    datawriter::ParticleDataWriter::PathPoint q;
                    smallMember(r, points[k], "kind", kw, q.kind, 0, 1);
                    r.optional(points[k], "duration", kw,
                               [&](const Value& d, const std::string& dw) { fraction(r, d, q.duration, dw); });
                    smallMember(r, points[k], "ease", kw, q.ease, 0, 30);
                    fractions(r, points[k], "target", kw, {&q.target.x, &q.target.y, &q.target.z});
                    p.points.push_back(std::move(q));
                }
            });
            f.paths.push_back(std::move(p));
        }
    });
    if (!r.ok()) return false;
    auto built = datawriter::ParticleDataWriter::build(f);
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
