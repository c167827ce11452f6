#include "assetc/AssetCompiler.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "assetc/SheetBuilder.h"
#include "datawriter/ActionDataWriter.h"
#include "datawriter/BigEndianWriter.h"
#include "datawriter/GameDataWriter.h"
#include "datawriter/I18nIndexWriter.h"
#include "datawriter/FlyerWriter.h"
#include "datawriter/LanguageTextWriter.h"
#include "datawriter/ParticleDataWriter.h"
#include "datawriter/QuestVarWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SoundListWriter.h"
#include "datawriter/TeachDataWriter.h"
#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;
using rapidjson::Value;

namespace assetc {

namespace {

constexpr const char* kSourceSuffix = ".src.json";
constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;
constexpr long long kMaxText = static_cast<long long>(datawriter::BigEndianWriter::kMaxCount16);

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool readWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

// A plain relative path below the output folder: no root, no "..", no "."
// or empty parts.
bool plainRelativePath(const std::string& path) {
    std::string normalised;
    return !path.empty() && engine::FileUtils::normalizeAssetPath(path, normalised) && normalised == path;
}

bool plainName(const std::string& name) {
    return plainRelativePath(name) && name.find('/') == std::string::npos;
}

// Reads the members of one compiled source, collecting every fault with the
// place it was found at.
class SourceReader {
public:
    explicit SourceReader(std::function<void(const std::string&)> fail) : _fail(std::move(fail)) {}

    bool ok() const { return _ok; }
    void fail(const std::string& where, const std::string& what) {
        _ok = false;
        _fail(where.empty() ? what : where + ": " + what);
    }

    const Value* member(const Value& object, const char* name, const std::string& where, bool required = true) {
        if (!object.IsObject()) {
            fail(where, "not an object");
            return nullptr;
        }
        auto it = object.FindMember(name);
        if (it == object.MemberEnd()) {
            if (required) fail(where, std::string("missing \"") + name + "\"");
            return nullptr;
        }
        return &it->value;
    }

    bool integer(const Value& v, long long lo, long long hi, int& out, const std::string& where) {
        if (!v.IsInt64() || v.GetInt64() < lo || v.GetInt64() > hi) {
            fail(where, "not an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
            return false;
        }
        out = static_cast<int>(v.GetInt64());
        return true;
    }

    bool text(const Value& v, std::string& out, const std::string& where) {
        if (!v.IsString()) {
            fail(where, "not a text");
            return false;
        }
        if (v.GetStringLength() > kMaxText) {
            fail(where, "text longer than " + std::to_string(kMaxText) + " bytes");
            return false;
        }
        out.assign(v.GetString(), v.GetStringLength());
        return true;
    }

    bool boolean(const Value& v, bool& out, const std::string& where) {
        if (!v.IsBool()) {
            fail(where, "not true or false");
            return false;
        }
        out = v.GetBool();
        return true;
    }

    const Value* array(const Value& v, const std::string& where, size_t maxSize = static_cast<size_t>(kInt16Max)) {
        if (!v.IsArray()) {
            fail(where, "not an array");
            return nullptr;
        }
        if (v.Size() > maxSize) {
            fail(where, "more than " + std::to_string(maxSize) + " entries");
            return nullptr;
        }
        return &v;
    }

    // An optional member read with `read`; absent leaves the target alone.
    template <class F>
    void optional(const Value& object, const char* name, const std::string& where, F read) {
        if (const Value* v = member(object, name, where, false)) read(*v, where.empty() ? name : where + "." + name);
    }

private:
    std::function<void(const std::string&)> _fail;
    bool _ok = true;
};

std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// ---- "gamedata": the designer tables ----

int columnKind(SourceReader& r, const Value& v, const std::string& where) {
    static const std::map<std::string, int> kNames = {{"text", 0}, {"int", 1}, {"pair", 2}, {"short", 4}};
    if (v.IsString()) {
        auto it = kNames.find(v.GetString());
        if (it != kNames.end()) return it->second;
        r.fail(where, std::string("unknown column kind \"") + v.GetString() + "\"");
        return -1;
    }
    int kind = 0;
    return r.integer(v, kInt16Min, kInt16Max, kind, where) ? kind : -1;
}

bool cellValue(SourceReader& r, int kind, const Value& v, datawriter::GameDataWriter::Value& out,
               const std::string& where) {
    switch (kind) {
        case 0: {
            std::string s;
            if (!r.text(v, s, where)) return false;
            out = s;
            return true;
        }
        case 1: {
            int i = 0;
            if (!r.integer(v, INT_MIN, INT_MAX, i, where)) return false;
            out = i;
            return true;
        }
        case 2:
        case 3: {
            int a = 0, b = 0;
            if (!v.IsArray() || v.Size() != 2) {
                r.fail(where, "not a pair [a, b]");
                return false;
            }
            if (!r.integer(v[0], kInt16Min, kInt16Max, a, where) || !r.integer(v[1], kInt16Min, kInt16Max, b, where))
                return false;
            out = std::make_pair(a, b);
            return true;
        }
        case 4:
        case 5:
        case 6: {
            int i = 0;
            if (!r.integer(v, kInt16Min, kInt16Max, i, where)) return false;
            out = i;
            return true;
        }
        default:
            // Columns of other kinds store nothing.
            if (!v.IsNull()) {
                r.fail(where, "a column of kind " + std::to_string(kind) + " holds no value: write null");
                return false;
            }
            out = 0;
            return true;
    }
}

bool compileGameData(SourceReader& r, const Value& doc, std::string& bytes) {
    using Writer = datawriter::GameDataWriter;
    const Value* tablesValue = r.member(doc, "tables", "");
    if (!tablesValue || !r.array(*tablesValue, "tables")) return false;
    std::map<int, Writer::Table> tables;
    struct PendingLink {
        int type, index;
        std::string where;
    };
    std::vector<PendingLink> links;
    for (rapidjson::SizeType t = 0; t < tablesValue->Size(); ++t) {
        const Value& tv = (*tablesValue)[t];
        const std::string where = at("tables", t);
        int type = 0;
        const Value* typeValue = r.member(tv, "type", where);
        if (!typeValue || !r.integer(*typeValue, 0, kInt16Max - 1, type, where + ".type")) continue;
        if (tables.count(type)) {
            r.fail(where, "table type " + std::to_string(type) + " given twice");
            continue;
        }
        Writer::Table table;
        r.optional(tv, "name", where, [&](const Value& v, const std::string& w) { r.text(v, table.name, w); });
        const Value* columns = r.member(tv, "columns", where);
        if (!columns || !r.array(*columns, where + ".columns")) continue;
        for (rapidjson::SizeType c = 0; c < columns->Size(); ++c)
            table.kinds.push_back(columnKind(r, (*columns)[c], at(where + ".columns", c)));
        const Value* rows = r.member(tv, "rows", where);
        if (!rows || !r.array(*rows, where + ".rows")) continue;
        for (rapidjson::SizeType i = 0; i < rows->Size(); ++i) {
            const std::string rw = at(where + ".rows", i);
            const Value& rowValue = (*rows)[i];
            // A row is its values, or {"values": [...], "links": [[type, index, value1, value2], ...]}.
            const Value* values = &rowValue;
            Writer::Row row;
            if (rowValue.IsObject()) {
                values = r.member(rowValue, "values", rw);
                if (!values) continue;
                r.optional(rowValue, "links", rw, [&](const Value& lv, const std::string& lw) {
                    if (!r.array(lv, lw)) return;
                    for (rapidjson::SizeType l = 0; l < lv.Size(); ++l) {
                        const Value& one = lv[l];
                        const std::string w = at(lw, l);
                        if (!one.IsArray() || one.Size() < 2 || one.Size() > 4) {
                            r.fail(w, "a link is [type, index] with up to two values after them");
                            continue;
                        }
                        int parts[4] = {0, 0, 0, 0};
                        bool good = true;
                        for (rapidjson::SizeType p = 0; p < one.Size(); ++p)
                            good = r.integer(one[p], kInt16Min, kInt16Max, parts[p], w) && good;
                        if (!good) continue;
                        row.links.push_back({static_cast<int16_t>(parts[0]), static_cast<int16_t>(parts[1]),
                                             static_cast<int16_t>(parts[2]), static_cast<int16_t>(parts[3])});
                        links.push_back({parts[0], parts[1], w});
                    }
                });
            }
            if (!values->IsArray()) {
                r.fail(rw, "a row is an array of values or an object with \"values\"");
                continue;
            }
            if (values->Size() != table.kinds.size()) {
                r.fail(rw, std::to_string(values->Size()) + " values for " + std::to_string(table.kinds.size()) +
                               " columns");
                continue;
            }
            for (rapidjson::SizeType c = 0; c < values->Size(); ++c) {
                Writer::Value cell;
                cellValue(r, table.kinds[c], (*values)[c], cell, at(rw, c));
                row.values.push_back(std::move(cell));
            }
            table.rows.push_back(std::move(row));
        }
        tables.emplace(type, std::move(table));
    }
    for (const PendingLink& l : links) {
        auto it = tables.find(l.type);
        if (it == tables.end() || l.index < 0 || static_cast<size_t>(l.index) >= it->second.rows.size())
            r.fail(l.where, "links to row " + std::to_string(l.index) + " of table " + std::to_string(l.type) +
                                ", which does not exist");
    }
    if (!r.ok()) return false;
    // A table's position is its type number; the gaps are empty tables.
    Writer writer;
    const int last = tables.empty() ? -1 : tables.rbegin()->first;
    for (int type = 0; type <= last; ++type) {
        auto it = tables.find(type);
        writer.add(it != tables.end() ? it->second : Writer::Table{});
    }
    auto built = writer.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "questvar": the declared system variables ----

bool compileQuestVar(SourceReader& r, const Value& doc, std::string& bytes) {
    const Value* vars = r.member(doc, "variables", "");
    if (!vars || !r.array(*vars, "variables", 127)) return false;
    std::vector<datawriter::QuestVarWriter::Entry> entries;
    std::set<int> seen;
    for (rapidjson::SizeType i = 0; i < vars->Size(); ++i) {
        const std::string w = at("variables", i);
        int index = 0, scope = 0;
        const Value* iv = r.member((*vars)[i], "index", w);
        const Value* sv = r.member((*vars)[i], "scope", w);
        if (!iv || !sv) continue;
        // An entry may only name one of the declared variables.
        if (!r.integer(*iv, 0, static_cast<int>(vars->Size()) - 1, index, w + ".index") ||
            !r.integer(*sv, -128, 127, scope, w + ".scope"))
            continue;
        if (!seen.insert(index).second) r.fail(w, "variable " + std::to_string(index) + " given twice");
        entries.push_back({static_cast<int8_t>(index), static_cast<int8_t>(scope)});
    }
    if (!r.ok()) return false;
    auto built = datawriter::QuestVarWriter::build(entries);
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "sceneconfig": actor classes and additive images ----

bool compileSceneConfig(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::SceneConfigWriter w;
    r.optional(doc, "header", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where, 4)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            int h = 0;
            if (r.integer(v[i], kInt16Min, kInt16Max, h, at(where, i))) w.header[i] = static_cast<int16_t>(h);
        }
    });
    r.optional(doc, "classes", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            const std::string cw = at(where, i);
            datawriter::SceneConfigWriter::ActorClass c;
            // The class id is the position; a stated id must agree with it.
            r.optional(v[i], "id", cw, [&](const Value& iv, const std::string& iw) {
                int id = 0;
                if (r.integer(iv, 0, kInt16Max, id, iw) && id != static_cast<int>(i))
                    r.fail(iw, "class " + std::to_string(id) + " stands at position " + std::to_string(i));
            });
            if (const Value* name = r.member(v[i], "name", cw)) r.text(*name, c.aniFileName, cw + ".name");
            r.optional(v[i], "flag", cw, [&](const Value& fv, const std::string& fw) { r.boolean(fv, c.flag, fw); });
            r.optional(v[i], "resType", cw, [&](const Value& tv, const std::string& tw) {
                int t = 0;
                if (r.integer(tv, -128, 127, t, tw)) c.resType = static_cast<int8_t>(t);
            });
            r.optional(v[i], "extra", cw, [&](const Value& ev, const std::string& ew) {
                if (!ev.IsArray() || ev.Size() != 2) {
                    r.fail(ew, "not a pair [a, b]");
                    return;
                }
                int a = 0, b = 0;
                if (r.integer(ev[0], -128, 127, a, ew) && r.integer(ev[1], -128, 127, b, ew)) {
                    c.extra1 = static_cast<int8_t>(a);
                    c.extra2 = static_cast<int8_t>(b);
                }
            });
            w.classes.push_back(std::move(c));
        }
    });
    r.optional(doc, "records", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            const std::string rw = at(where, i);
            if (!v[i].IsArray() || v[i].Size() != 4) {
                r.fail(rw, "a record is four texts");
                continue;
            }
            std::array<std::string, 4> record;
            for (rapidjson::SizeType k = 0; k < 4; ++k) r.text(v[i][k], record[k], at(rw, k));
            w.records.push_back(std::move(record));
        }
    });
    r.optional(doc, "images", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            const std::string iw = at(where, i);
            datawriter::SceneConfigWriter::Image image;
            if (const Value* name = r.member(v[i], "name", iw)) r.text(*name, image.name, iw + ".name");
            r.optional(v[i], "additive", iw,
                       [&](const Value& av, const std::string& aw) { r.boolean(av, image.additive, aw); });
            w.images.push_back(std::move(image));
        }
    });
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "soundlist": the sound list, file names below "sounds/" ----

bool compileSoundList(SourceReader& r, const Value& doc, std::string& bytes) {
    const Value* sounds = r.member(doc, "sounds", "");
    if (!sounds || !r.array(*sounds, "sounds")) return false;
    std::vector<std::string> names;
    for (rapidjson::SizeType i = 0; i < sounds->Size(); ++i) {
        std::string name;
        if (!r.text((*sounds)[i], name, at("sounds", i))) continue;
        if (!plainRelativePath(name)) r.fail(at("sounds", i), "a sound is a file path below sounds/");
        names.push_back(std::move(name));
    }
    if (!r.ok()) return false;
    auto built = datawriter::SoundListWriter::build(names);
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "particles": the particle effects ----

bool fraction(SourceReader& r, const Value& v, double& out, const std::string& where) {
    // Three decimals of a big-endian int32.
    if (!v.IsNumber() || v.GetDouble() < -2000000.0 || v.GetDouble() > 2000000.0) {
        r.fail(where, "not a number from -2000000 to 2000000");
        return false;
    }
    out = v.GetDouble();
    return true;
}

void fractions(SourceReader& r, const Value& object, const char* name, const std::string& where,
               std::initializer_list<double*> out) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        if (!r.array(v, w, out.size()) || v.Size() != out.size()) {
            if (v.IsArray()) r.fail(w, "not " + std::to_string(out.size()) + " numbers");
            return;
        }
        size_t i = 0;
        for (double* d : out) fraction(r, v[static_cast<rapidjson::SizeType>(i)], *d, at(w, i)), ++i;
    });
}

void int32Member(SourceReader& r, const Value& object, const char* name, const std::string& where, int32_t& out,
                 long long lo = -2147483647LL - 1, long long hi = 2147483647LL) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        int i = 0;
        if (r.integer(v, lo, hi, i, w)) out = i;
    });
}

template <class T>
void smallMember(SourceReader& r, const Value& object, const char* name, const std::string& where, T& out,
                 long long lo, long long hi) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        int i = 0;
        if (r.integer(v, lo, hi, i, w)) out = static_cast<T>(i);
    });
}

void textMember(SourceReader& r, const Value& object, const char* name, const std::string& where, std::string& out) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) { r.text(v, out, w); });
}

void boolMember(SourceReader& r, const Value& object, const char* name, const std::string& where, bool& out) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) { r.boolean(v, out, w); });
}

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

// ---- "flyer": groups of named units of 17 values ----

bool compileFlyer(SourceReader& r, const Value& doc, std::string& bytes) {
    const Value* groups = r.member(doc, "groups", "");
    if (!groups || !r.array(*groups, "groups")) return false;
    std::vector<std::vector<datawriter::FlyerWriter::Unit>> out;
    for (rapidjson::SizeType g = 0; g < groups->Size(); ++g) {
        const std::string gw = at("groups", g);
        out.emplace_back();
        if (!r.array((*groups)[g], gw)) continue;
        for (rapidjson::SizeType u = 0; u < (*groups)[g].Size(); ++u) {
            const std::string uw = at(gw, u);
            const Value& uv = (*groups)[g][u];
            datawriter::FlyerWriter::Unit unit;
            const Value* name = r.member(uv, "name", uw);
            const Value* values = r.member(uv, "values", uw);
            if (!name || !values || !r.text(*name, unit.name, uw + ".name")) continue;
            if (!r.array(*values, uw + ".values", 17)) continue;
            if (values->Size() != 17) {
                r.fail(uw + ".values", "not 17 values");
                continue;
            }
            for (rapidjson::SizeType i = 0; i < 17; ++i) {
                int v = 0;
                if (r.integer((*values)[i], kInt16Min, kInt16Max, v, at(uw + ".values", i)))
                    unit.values[i] = static_cast<int16_t>(v);
            }
            out.back().push_back(std::move(unit));
        }
    }
    if (!r.ok()) return false;
    auto built = datawriter::FlyerWriter::build({}, out);
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "uiform": the form layouts ----

bool compileUIForm(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::UIFormWriter w;
    r.optional(doc, "animations", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            std::string name;
            if (r.text(v[i], name, at(where, i))) w.aniFiles.push_back(std::move(name));
        }
    });
    r.optional(doc, "names", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            const std::string nw = at(where, i);
            datawriter::UIFormWriter::NameListRecord record;
            if (const Value* name = r.member(v[i], "name", nw)) r.text(*name, record.name, nw + ".name");
            r.optional(v[i], "values", nw, [&](const Value& vv, const std::string& vw) {
                if (!r.array(vv, vw)) return;
                for (rapidjson::SizeType k = 0; k < vv.Size(); ++k) {
                    int x = 0;
                    if (r.integer(vv[k], kInt16Min, kInt16Max, x, at(vw, k)))
                        record.values.push_back(static_cast<int16_t>(x));
                }
            });
            w.nameList.push_back(std::move(record));
        }
    });
    const Value* forms = r.member(doc, "forms", "");
    if (!forms || !r.array(*forms, "forms")) return false;
    for (rapidjson::SizeType f = 0; f < forms->Size(); ++f) {
        const std::string fw = at("forms", f);
        datawriter::UIFormWriter::Form form;
        const Value* name = r.member((*forms)[f], "name", fw);
        const Value* elements = r.member((*forms)[f], "elements", fw);
        if (!name || !r.text(*name, form.name, fw + ".name") || !elements || !r.array(*elements, fw + ".elements"))
            continue;
        std::set<std::string> names;
        for (rapidjson::SizeType e = 0; e < elements->Size(); ++e) {
            const std::string ew = at(fw + ".elements", e);
            const Value& ev = (*elements)[e];
            datawriter::UIFormWriter::Element element;
            if (const Value* n = r.member(ev, "name", ew)) r.text(*n, element.name, ew + ".name");
            r.optional(ev, "parent", ew, [&](const Value& pv, const std::string& pw) { r.text(pv, element.parent, pw); });
            // The first element stands for the form and carries its name.
            if (e == 0 && element.name != form.name) r.fail(ew, "the first element carries the form's name");
            if (e > 0) names.insert(element.name);
            if (const Value* values = r.member(ev, "values", ew)) {
                if (r.array(*values, ew + ".values", 25)) {
                    for (rapidjson::SizeType k = 0; k < values->Size(); ++k) {
                        int x = 0;
                        if (r.integer((*values)[k], kInt16Min, kInt16Max, x, at(ew + ".values", k)))
                            element.values[k] = static_cast<int16_t>(x);
                    }
                    const size_t wanted = element.values[0] == 3 ? 25 : 22;
                    if (values->Size() != wanted)
                        r.fail(ew + ".values", "an element of kind " + std::to_string(element.values[0]) + " has " +
                                                   std::to_string(wanted) + " layout values");
                }
            }
            form.elements.push_back(std::move(element));
        }
        // An element under a parent the form lacks would never be built.
        for (size_t e = 1; e < form.elements.size(); ++e) {
            const std::string& parent = form.elements[e].parent;
            if (!parent.empty() && !names.count(parent))
                r.fail(at(fw + ".elements", e), "parent \"" + parent + "\" is no element of the form");
        }
        w.forms.push_back(std::move(form));
    }
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "uicontrol": the control types and the controls of each form ----

bool controlValue(SourceReader& r, int kind, const Value& v, datawriter::UIControlWriter::Value& out,
                  const std::string& where) {
    using CV = datawriter::UIControlWriter::Value;
    int x = 0;
    switch (kind) {
        case 1: {
            std::string t;
            if (!r.text(v, t, where)) return false;
            out = CV::string(std::move(t));
            return true;
        }
        case 2:
            if (!r.integer(v, INT32_MIN, INT32_MAX, x, where)) return false;
            out = CV::int32(x);
            return true;
        case 3:
        case 6:
            if (!r.integer(v, kInt16Min, kInt16Max, x, where)) return false;
            out = CV::int16(static_cast<int16_t>(x), static_cast<int16_t>(kind));
            return true;
        case 4: {
            // A number, or a text "0xAARRGGBB".
            long long u = -1;
            if (v.IsInt64()) {
                u = v.GetInt64();
            } else if (v.IsString() && v.GetStringLength() > 2 && v.GetStringLength() <= 10 &&
                       (std::string(v.GetString(), 2) == "0x")) {
                const std::string digits(v.GetString() + 2, v.GetStringLength() - 2);
                if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); }))
                    u = std::stoll(digits, nullptr, 16);
            }
            if (u < 0 || u > static_cast<long long>(UINT32_MAX)) {
                r.fail(where, "not an unsigned 32-bit number (or \"0x\" and up to 8 hex digits)");
                return false;
            }
            out = CV::uint32(static_cast<uint32_t>(u));
            return true;
        }
        case 5:
            if (!v.IsNumber() || std::abs(v.GetDouble()) > 21474836.0) {
                r.fail(where, "not a number from -21474836 to 21474836");
                return false;
            }
            out = CV::hundredths(v.GetDouble());
            return true;
        default:
            if (!v.IsNull()) {
                r.fail(where, "a parameter of kind " + std::to_string(kind) + " stores nothing: null");
                return false;
            }
            out = CV::none(static_cast<int16_t>(kind));
            return true;
    }
}

bool compileUIControl(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::UIControlWriter w;
    std::map<std::string, int> typeByName;
    const Value* types = r.member(doc, "types", "");
    if (!types || !r.array(*types, "types")) return false;
    for (rapidjson::SizeType t = 0; t < types->Size(); ++t) {
        const std::string tw = at("types", t);
        datawriter::UIControlWriter::Type type;
        if (const Value* n = r.member((*types)[t], "name", tw)) r.text(*n, type.name, tw + ".name");
        r.optional((*types)[t], "kinds", tw, [&](const Value& kv, const std::string& kw) {
            if (!r.array(kv, kw)) return;
            for (rapidjson::SizeType k = 0; k < kv.Size(); ++k) {
                int kind = 0;
                if (r.integer(kv[k], kInt16Min, kInt16Max, kind, at(kw, k))) type.kinds.push_back(static_cast<int16_t>(kind));
            }
        });
        typeByName.emplace(type.name, static_cast<int>(t));
        w.types.push_back(std::move(type));
    }
    const Value* forms = r.member(doc, "forms", "");
    if (!forms || !r.array(*forms, "forms")) return false;
    for (rapidjson::SizeType f = 0; f < forms->Size(); ++f) {
        const std::string fw = at("forms", f);
        datawriter::UIControlWriter::Form form;
        const Value* name = r.member((*forms)[f], "name", fw);
        const Value* elements = r.member((*forms)[f], "elements", fw);
        if (!name || !r.text(*name, form.name, fw + ".name") || !elements || !r.array(*elements, fw + ".elements"))
            continue;
        for (rapidjson::SizeType e = 0; e < elements->Size(); ++e) {
            const std::string ew = at(fw + ".elements", e);
            const Value& ev = (*elements)[e];
            datawriter::UIControlWriter::Element element;
            if (const Value* n = r.member(ev, "name", ew)) r.text(*n, element.name, ew + ".name");
            // The type by its index or its name; none when left out.
            r.optional(ev, "type", ew, [&](const Value& tv, const std::string& tw) {
                int type = -1;
                if (tv.IsString()) {
                    auto it = typeByName.find(tv.GetString());
                    if (it == typeByName.end()) return r.fail(tw, std::string("no control type \"") + tv.GetString() + "\"");
                    type = it->second;
                } else if (!r.integer(tv, -1, static_cast<long long>(w.types.size()) - 1, type, tw)) {
                    return;
                }
                element.type = static_cast<int16_t>(type);
            });
            const Value* values = r.member(ev, "values", ew, false);
            if (element.type < 0) {
                if (values) r.fail(ew + ".values", "an element without a control type has no values");
            } else if (values && r.array(*values, ew + ".values")) {
                const auto& kinds = w.types[static_cast<size_t>(element.type)].kinds;
                if (values->Size() > kinds.size()) {
                    r.fail(ew + ".values", "more values than the " + std::to_string(kinds.size()) + " of type \"" +
                                               w.types[static_cast<size_t>(element.type)].name + "\"");
                } else {
                    for (rapidjson::SizeType k = 0; k < values->Size(); ++k) {
                        datawriter::UIControlWriter::Value value;
                        if (controlValue(r, kinds[k], (*values)[k], value, at(ew + ".values", k)))
                            element.values.push_back(std::move(value));
                    }
                }
            }
            form.elements.push_back(std::move(element));
        }
        w.forms.push_back(std::move(form));
    }
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "teachdata": tutorial step types and the steps of each tutorial ----

// One parameter value in the form its kind is stored in.
bool teachValue(SourceReader& r, int kind, const Value& v, datawriter::TeachDataWriter::Value& out,
                const std::string& where) {
    using Writer = datawriter::TeachDataWriter;
    auto numbers = [&](size_t n, const char* form) -> bool {
        if (!v.IsArray() || v.Size() != n) {
            r.fail(where, std::string("not ") + form);
            return false;
        }
        for (rapidjson::SizeType i = 0; i < n; ++i)
            if (!v[i].IsNumber()) {
                r.fail(where, std::string("not ") + form);
                return false;
            }
        return true;
    };
    // Fractions are stored as int32 hundredths.
    auto fraction = [&](const Value& f) {
        if (!f.IsNumber() || std::abs(f.GetDouble()) * 100.0 > INT_MAX) {
            r.fail(where, "not a number from -21474836.47 to 21474836.47");
            return false;
        }
        return true;
    };
    int i = 0, j = 0;
    switch (kind) {
        case 1:
        case 6:
        case 8: {
            const long long lo = kind == 1 ? INT_MIN : kInt16Min, hi = kind == 1 ? INT_MAX : kInt16Max;
            if (!r.integer(v, lo, hi, i, where)) return false;
            out = i;
            return true;
        }
        case 2: {
            std::string s;
            if (!r.text(v, s, where)) return false;
            out = s;
            return true;
        }
        case 3: {
            int parts[4] = {0, 0, 0, 0};
            if (!numbers(4, "a rectangle [x, y, width, height]")) return false;
            for (rapidjson::SizeType p = 0; p < 4; ++p)
                if (!r.integer(v[p], INT_MIN, INT_MAX, parts[p], where)) return false;
            out = Writer::Rect{parts[0], parts[1], parts[2], parts[3]};
            return true;
        }
        case 4:
            if (!fraction(v)) return false;
            out = v.GetDouble();
            return true;
        case 5:
            if (!numbers(2, "a pair [a, b]") || !r.integer(v[0], kInt16Min, kInt16Max, i, where) ||
                !r.integer(v[1], kInt16Min, kInt16Max, j, where))
                return false;
            out = std::make_pair(i, j);
            return true;
        case 7:
            if (!numbers(2, "a point [x, y]") || !fraction(v[0]) || !fraction(v[1])) return false;
            out = Writer::Point{v[0].GetDouble(), v[1].GetDouble()};
            return true;
        default:
            if (!v.IsNull()) {
                r.fail(where, "a position of kind " + std::to_string(kind) + " holds no value: write null");
                return false;
            }
            out = 0;
            return true;
    }
}

bool compileTeachData(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::TeachDataWriter w;
    const Value* types = r.member(doc, "types", "");
    if (!types || !r.array(*types, "types")) return false;
    for (rapidjson::SizeType t = 0; t < types->Size(); ++t) {
        const std::string where = at("types", t);
        datawriter::TeachDataWriter::StepType type;
        if (const Value* name = r.member((*types)[t], "name", where)) r.text(*name, type.name, where + ".name");
        if (const Value* kinds = r.member((*types)[t], "kinds", where); kinds && r.array(*kinds, where + ".kinds")) {
            for (rapidjson::SizeType k = 0; k < kinds->Size(); ++k) {
                int kind = 0;
                if (r.integer((*kinds)[k], kInt16Min, kInt16Max, kind, at(where + ".kinds", k))) type.kinds.push_back(kind);
            }
        }
        w.types.push_back(std::move(type));
    }
    const Value* teaches = r.member(doc, "teaches", "");
    if (!teaches || !r.array(*teaches, "teaches")) return false;
    for (rapidjson::SizeType t = 0; t < teaches->Size(); ++t) {
        const std::string tw = at("teaches", t);
        const Value* steps = r.array((*teaches)[t], tw);
        if (!steps) continue;
        std::vector<datawriter::TeachDataWriter::Step> list;
        for (rapidjson::SizeType i = 0; i < steps->Size(); ++i) {
            const std::string sw = at(tw, i);
            datawriter::TeachDataWriter::Step step;
            const Value* type = r.member((*steps)[i], "type", sw);
            const Value* values = r.member((*steps)[i], "values", sw);
            if (!type || !values) continue;
            // The step type decides how each value is stored, so it must exist.
            if (!r.integer(*type, 0, static_cast<int>(w.types.size()) - 1, step.sourceType, sw + ".type")) continue;
            if (!r.array(*values, sw + ".values")) continue;
            const auto& kinds = w.types[static_cast<size_t>(step.sourceType)].kinds;
            if (values->Size() != kinds.size()) {
                r.fail(sw + ".values", std::to_string(values->Size()) + " values for the " +
                                           std::to_string(kinds.size()) + " positions of its type");
                continue;
            }
            for (rapidjson::SizeType p = 0; p < values->Size(); ++p) {
                datawriter::TeachDataWriter::Value value;
                teachValue(r, kinds[p], (*values)[p], value, at(sw + ".values", p));
                step.values.push_back(std::move(value));
            }
            list.push_back(std::move(step));
        }
        w.teaches.push_back(std::move(list));
    }
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

// ---- "i18n": the language index and the texts of each other language ----

bool languageTag(const std::string& tag) {
    return !tag.empty() && tag.size() <= 16 && std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

bool compileI18n(SourceReader& r, const Value& doc, std::string& index,
                 std::vector<std::pair<std::string, std::string>>& textFiles) {
    datawriter::I18nIndexWriter idx;
    std::vector<std::string> tags;
    if (const Value* langs = r.member(doc, "languages", "")) {
        if (r.array(*langs, "languages")) {
            for (rapidjson::SizeType i = 0; i < langs->Size(); ++i) {
                std::string tag;
                if (!r.text((*langs)[i], tag, at("languages", i))) continue;
                if (!languageTag(tag)) {
                    r.fail(at("languages", i), "a language tag is letters, digits, '-' and '_'");
                } else if (std::find(tags.begin(), tags.end(), tag) != tags.end()) {
                    r.fail(at("languages", i), "language " + tag + " given twice");
                } else {
                    tags.push_back(tag);
                    idx.addLanguage(tag);
                }
            }
            if (langs->Size() == 0) r.fail("languages", "no language: the first is the base language");
        }
    }
    r.optional(doc, "aliases", "", [&](const Value& v, const std::string& where) {
        if (!v.IsObject()) return r.fail(where, "not an object");
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string name, value;
            if (r.text(it->name, name, where) && r.text(it->value, value, where + "." + name))
                idx.addAlias(name, value);
        }
    });
    r.optional(doc, "fonts", "", [&](const Value& v, const std::string& where) {
        if (!v.IsObject()) return r.fail(where, "not an object");
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string tag;
            if (!r.text(it->name, tag, where)) continue;
            const std::string fw = where + "." + tag;
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) r.fail(fw, "fonts of an undeclared language");
            if (!r.array(it->value, fw)) continue;
            std::vector<std::string> paths;
            for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
                std::string p;
                if (r.text(it->value[i], p, at(fw, i))) paths.push_back(p);
            }
            idx.addFontList(tag, paths);
        }
    });
    std::map<std::string, datawriter::LanguageTextWriter> texts;
    for (size_t i = 1; i < tags.size(); ++i) texts[tags[i]];
    if (const Value* entries = r.member(doc, "texts", "")) {
        if (r.array(*entries, "texts", static_cast<size_t>(INT32_MAX))) {
            std::set<std::pair<int, int>> ids;
            std::set<std::pair<int, std::string>> keys;
            for (rapidjson::SizeType i = 0; i < entries->Size(); ++i) {
                const Value& e = (*entries)[i];
                const std::string w = at("texts", i);
                int kind = 1, id = 0;
                std::string key;
                r.optional(e, "kind", w, [&](const Value& v, const std::string& kw) { r.integer(v, 0, 3, kind, kw); });
                const Value* idValue = r.member(e, "id", w);
                const Value* keyValue = r.member(e, "key", w);
                if (!idValue || !keyValue || !r.integer(*idValue, INT_MIN, INT_MAX, id, w + ".id") ||
                    !r.text(*keyValue, key, w + ".key"))
                    continue;
                if (!ids.insert({kind, id}).second) r.fail(w, "id " + std::to_string(id) + " given twice in its kind");
                if (!keys.insert({kind, key}).second) r.fail(w, "key \"" + key + "\" given twice in its kind");
                idx.addKey(kind, key, id);
                for (auto m = e.MemberBegin(); m != e.MemberEnd(); ++m) {
                    const std::string name(m->name.GetString(), m->name.GetStringLength());
                    if (name == "kind" || name == "id" || name == "key") continue;
                    auto t = texts.find(name);
                    if (t == texts.end()) {
                        r.fail(w, "\"" + name + "\" is not a declared language other than the base one");
                        continue;
                    }
                    std::string text;
                    if (r.text(m->value, text, w + "." + name)) t->second.addText(kind, id, text);
                }
            }
        }
    }
    if (!r.ok()) return false;
    index = idx.build();
    for (auto& [tag, writer] : texts) textFiles.emplace_back("i18n/" + tag + "/data.bin", writer.build());
    return true;
}

// ---- "sheet": a sprite sheet and its page ----

bool colour(const std::string& text, uint32_t& rgba) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    if (!std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); })) return false;
    rgba = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    if (text.size() == 7) rgba = (rgba << 8) | 0xffu;
    return true;
}

bool sizePair(SourceReader& r, const Value& v, int& w, int& h, const std::string& where) {
    if (!v.IsArray() || v.Size() != 2) {
        r.fail(where, "not a size [width, height]");
        return false;
    }
    return r.integer(v[0], 1, SheetBuilder::kMaxPageSide, w, where) &&
           r.integer(v[1], 1, SheetBuilder::kMaxPageSide, h, where);
}


// ---- "gameaction": the node actions by game-action id ----

// As deep as the game's reader takes an action tree.
constexpr int kMaxActionDepth = 64;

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

bool fixedValue(SourceReader& r, const Value& v, double& out, const std::string& where) {
    if (!v.IsNumber() || std::fabs(v.GetDouble() * 100.0) > static_cast<double>(INT32_MAX)) {
        r.fail(where, "not a number that fits in hundredths");
        return false;
    }
    out = v.GetDouble();
    return true;
}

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
            if (!v.IsNull()) {
                r.fail(where, "a position of kind " + std::to_string(kind) + " holds no value: write null");
                return false;
            }
            return true;
    }
}

bool actionNode(SourceReader& r, const std::vector<datawriter::ActionDataWriter::Type>& types,
                const std::map<std::string, int>& typeByName, const Value& v,
                datawriter::ActionDataWriter::Node& node, const std::string& where, int depth) {
    if (depth >= kMaxActionDepth) {
        r.fail(where, "actions nested deeper than " + std::to_string(kMaxActionDepth));
        return false;
    }
    const Value* typeValue = r.member(v, "type", where);
    if (!typeValue) return false;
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
        if (!r.array(pv, pw, kinds.size())) return;
        for (rapidjson::SizeType i = 0; i < pv.Size(); ++i) {
            datawriter::ActionDataWriter::Param p;
            actionParam(r, kinds[i], pv[i], p, at(pw, i));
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
            if (r.integer(iv, 0, kInt16Max, n, iw) && n != static_cast<int>(t))
                r.fail(iw, "type " + std::to_string(n) + " stands at position " + std::to_string(t));
        });
        if (const Value* name = r.member((*types)[t], "name", tw)) r.text(*name, type.name, tw + ".name");
        r.optional((*types)[t], "kinds", tw, [&](const Value& kv, const std::string& kw) {
            if (!r.array(kv, kw)) return;
            for (rapidjson::SizeType k = 0; k < kv.Size(); ++k)
                type.kinds.push_back(static_cast<int16_t>(actionKind(r, kv[k], at(kw, k))));
        });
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
        r.optional(av, "initial", aw, [&](const Value& iv, const std::string& iw) {
            Writer::InitialState s;
            auto numbers = [&](const char* name, size_t n, auto store) {
                r.optional(iv, name, iw, [&](const Value& v, const std::string& w) {
                    if (!v.IsArray() || v.Size() != n) return r.fail(w, "not " + std::to_string(n) + " numbers");
                    store(v, w);
                });
            };
            numbers("offset", 2, [&](const Value& v, const std::string& w) {
                int x = 0, y = 0;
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
                s.r = static_cast<uint8_t>(rgba >> 24);
                s.g = static_cast<uint8_t>(rgba >> 16);
                s.b = static_cast<uint8_t>(rgba >> 8);
                s.a = static_cast<uint8_t>(rgba);
            });
            entry.initial = s;
        });
        r.optional(av, "action", aw, [&](const Value& nv, const std::string& nw) {
            Writer::Node node;
            if (actionNode(r, w.types, typeByName, nv, node, nw, 0)) entry.action = std::move(node);
        });
        w.entries.push_back(std::move(entry));
    }
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace

void AssetCompiler::fail(const std::string& source, const std::string& what) {
    _errors.push_back(source + ": " + what);
}

bool AssetCompiler::emit(const std::string& source, const std::string& relPath, const std::string& bytes) {
    if (!plainRelativePath(relPath) || relPath == kManifestName) {
        fail(source, "\"" + relPath + "\" is not a plain path inside the pack");
        return false;
    }
    if (std::find(_outputs.begin(), _outputs.end(), relPath) != _outputs.end()) {
        fail(source, relPath + " is made by two sources");
        return false;
    }
    if (!datawriter::saveFile(_outDir + "/" + relPath, bytes)) {
        fail(source, "cannot write " + relPath);
        return false;
    }
    _outputs.push_back(relPath);
    return true;
}

void AssetCompiler::copyFile(const std::string& relPath, const std::string& bytes) {
    if (endsWith(relPath, ".json")) {
        rapidjson::Document doc;
        doc.Parse(bytes.data(), bytes.size());
        if (doc.HasParseError()) {
            fail(relPath, std::string("malformed JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                              rapidjson::GetParseError_En(doc.GetParseError()));
            return;
        }
    }
    emit(relPath, relPath, bytes);
}

void AssetCompiler::compileSource(const std::string& relPath, const std::string& text) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        fail(relPath, std::string("malformed JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                          rapidjson::GetParseError_En(doc.GetParseError()));
        return;
    }
    SourceReader r([this, &relPath](const std::string& what) { fail(relPath, what); });
    const Value* kindValue = r.member(doc, "kind", "");
    std::string kind;
    if (!kindValue || !r.text(*kindValue, kind, "kind")) return;

    auto outputPath = [&](const char* name, std::string& out) {
        const Value* v = r.member(doc, name, "");
        return v && r.text(*v, out, name);
    };
    std::string out, bytes;
    if (kind == "gamedata" || kind == "questvar" || kind == "sceneconfig" || kind == "soundlist" ||
        kind == "gameaction" || kind == "teachdata") {
        if (!outputPath("output", out)) return;
        const bool built = kind == "gamedata"      ? compileGameData(r, doc, bytes)
                           : kind == "questvar"    ? compileQuestVar(r, doc, bytes)
                           : kind == "sceneconfig" ? compileSceneConfig(r, doc, bytes)
                           : kind == "soundlist"   ? compileSoundList(r, doc, bytes)
                           : kind == "teachdata"   ? compileTeachData(r, doc, bytes)
                                                   : compileGameAction(r, doc, bytes);
        if (built) emit(relPath, out, bytes);
    } else if (kind == "particles" || kind == "flyer") {
        if (!outputPath("output", out)) return;
        if (kind == "particles" ? compileParticles(r, doc, bytes) : compileFlyer(r, doc, bytes))
            emit(relPath, out, bytes);
    } else if (kind == "uiform" || kind == "uicontrol") {
        if (!outputPath("output", out)) return;
        const bool built = kind == "uiform" ? compileUIForm(r, doc, bytes) : compileUIControl(r, doc, bytes);
        if (built) emit(relPath, out, bytes);
    } else if (kind == "i18n") {
        std::vector<std::pair<std::string, std::string>> textFiles;
        if (!outputPath("index", out) || !compileI18n(r, doc, bytes, textFiles)) return;
        emit(relPath, out, bytes);
        for (const auto& [path, content] : textFiles) emit(relPath, path, content);
    } else if (kind == "sheet") {
        std::string texture;
        if (!outputPath("plist", out) || !outputPath("texture", texture)) return;
        if (!plainName(texture)) return fail(relPath, "texture: a file name beside the plist");
        int pageWidth = 512, frameW = 0, frameH = 0;
        r.optional(doc, "pageWidth", "", [&](const Value& v, const std::string& w) {
            r.integer(v, 3, SheetBuilder::kMaxPageSide, pageWidth, w);
        });
        r.optional(doc, "frameSize", "", [&](const Value& v, const std::string& w) { sizePair(r, v, frameW, frameH, w); });
        SheetBuilder sheet(pageWidth, texture);
        const Value* frames = r.member(doc, "frames", "");
        if (!frames || !r.array(*frames, "frames")) return;
        for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
            const std::string w = at("frames", i);
            std::string name, colourText;
            int fw = frameW, fh = frameH;
            uint32_t rgba = 0;
            const Value* nv = r.member((*frames)[i], "name", w);
            const Value* cv = r.member((*frames)[i], "colour", w);
            if (!nv || !cv || !r.text(*nv, name, w + ".name") || !r.text(*cv, colourText, w + ".colour")) continue;
            if (!colour(colourText, rgba)) r.fail(w + ".colour", "not #RRGGBB or #RRGGBBAA");
            r.optional((*frames)[i], "size", w, [&](const Value& v, const std::string& sw) { sizePair(r, v, fw, fh, sw); });
            if (fw <= 0 || fh <= 0) r.fail(w, "no size and no \"frameSize\" for the sheet");
            sheet.addFrame(name, fw, fh, rgba);
        }
        if (!r.ok()) return;
        if (!sheet.layout()) return fail(relPath, sheet.error());
        const std::string dir = out.find('/') == std::string::npos ? std::string() : out.substr(0, out.rfind('/') + 1);
        const std::string pngPath = dir + texture;
        const std::vector<uint8_t> pixels = sheet.pixels();
        auto* image = new engine::Image();
        std::string png;
        const fs::path tmp = fs::path(_outDir) / (std::string(kManifestName) + ".png");
        if (image->initWithRawData(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size()), sheet.pageWidth(),
                                   sheet.pageHeight(), 8) &&
            image->saveToFile(tmp.string(), false) && readWholeFile(tmp, png)) {
            emit(relPath, out, sheet.plist());
            emit(relPath, pngPath, png);
        } else {
            fail(relPath, "cannot build the page " + pngPath);
        }
        image->release();
        std::error_code ec;
        fs::remove(tmp, ec);
    } else {
        fail(relPath, "unknown kind \"" + kind + "\"");
    }
}

bool AssetCompiler::compile(const std::string& sourceDir, const std::string& outDir) {
    _errors.clear();
    _outputs.clear();
    _outDir = outDir;
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) {
        fail(sourceDir, "not a folder");
        return false;
    }
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec)) {
        fail(outDir, "cannot make the output folder");
        return false;
    }

    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(sourceDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Hidden files and folders (editor and tool leftovers) are not assets.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && name != "README.md")
            files.push_back(fs::relative(it->path(), sourceDir, ec).generic_string());
    }
    if (ec) fail(sourceDir, "cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());

    for (const std::string& rel : files) {
        std::string content;
        if (!readWholeFile(fs::path(sourceDir) / rel, content)) {
            fail(rel, "cannot read");
            continue;
        }
        if (endsWith(rel, kSourceSuffix))
            compileSource(rel, content);
        else
            copyFile(rel, content);
    }

    // Outputs of an earlier run that no source makes any more go.
    const fs::path manifest = fs::path(outDir) / kManifestName;
    std::string previous;
    if (readWholeFile(manifest, previous)) {
        std::istringstream lines(previous);
        std::string line;
        while (std::getline(lines, line)) {
            if (plainRelativePath(line) && std::find(_outputs.begin(), _outputs.end(), line) == _outputs.end())
                fs::remove(fs::path(outDir) / line, ec);
        }
    }
    if (!_errors.empty()) {
        // A failed run leaves no manifest, so the build runs it again.
        fs::remove(manifest, ec);
        return false;
    }
    std::string list;
    for (const std::string& o : _outputs) list += o + "\n";
    if (!datawriter::saveFile(manifest.string(), list)) {
        fail(outDir, "cannot write the manifest");
        return false;
    }
    return true;
}

}  // namespace assetc
