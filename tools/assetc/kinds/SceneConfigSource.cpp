// Source kind "sceneconfig": actor classes and additive images.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/SceneConfigWriter.h"

namespace assetc {

// Fills one SceneConfigWriter from four optional lists, header, classes, records and images, and
// builds the bytes from it at the end. The lists do not depend on each other, and one that is left
// out leaves the writer's own member as it was created. Rows with a bad member may still be added
// to the writer, which does no harm because the final ok() test comes before build().
bool compileSceneConfig(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::SceneConfigWriter w;
    r.optional(doc, "header", "", [&](const Value& v, const std::string& where) {
        // The limit of four keeps the index into w.header within its bounds. A shorter list sets
        // only the leading numbers and leaves the others at the writer's defaults.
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
                // The stated id is only compared, never stored. A class with id 5 in the third
                // place fails, because its position is 2; moving or removing a class therefore
                // means renumbering the stated ids after it.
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
                // Both numbers must be valid before either is stored, so a half-read pair never
                // reaches the class. The range makes the casts to int8_t lossless.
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
            // The size is tested before the four texts are read, since indexing past the end of a
            // JSON array is not allowed.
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
    // Every list has been read by now, so a problem in an early one does not hide those in later
    // ones.
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
