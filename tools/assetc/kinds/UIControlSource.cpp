// Source kind "uicontrol": the control types and the controls of each form.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"

namespace assetc {

namespace {

// Builds the control types and the forms that use them, in that order, since an element's values
// are read by the kinds of its type. compileUIControl gathers the types together with a map from
// name to position, then walks each form's elements and resolves their type by name or index.
// controlValue turns one JSON value into the writer's form for its kind and returns false after
// reporting a mismatch. All problems collect in the reader, and the bytes are built only if there
// are none.
bool controlValue(SourceReader& r, int kind, const Value& v, datawriter::UIControlWriter::Value& out,
                  const std::string& where) {
    using CV = datawriter::UIControlWriter::Value;
    int x = 0;
    // The factory called on CV follows the kind. Kinds 3 and 6 share one int16 form, so the kind
    // is passed along to tell them apart; the default case does the same for values that store
    // nothing.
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
                // Testing every digit first keeps signs and spaces out and means std::stoll cannot
                // throw here. "0xFF8000FF" becomes 4286578943, which is within the unsigned 32-bit
                // range.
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
            // The bound keeps the hundredths inside int32: 21474836 * 100 = 2147483600, just below
            // 2147483647.
            if (!v.IsNumber() || std::abs(v.GetDouble()) > 21474836.0) {
                r.fail(where, "not a number from -21474836 to 21474836");
                return false;
            }
            out = CV::hundredths(v.GetDouble());
            return true;
        // Kinds not listed above take only null.
        default:
            if (!v.IsNull()) {
                r.fail(where, "a parameter of kind " + std::to_string(kind) + " stores nothing: null");
                return false;
            }
            out = CV::none(static_cast<int16_t>(kind));
            return true;
    }
}

}  // namespace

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
        // emplace keeps the first entry for a name. With types "button", "label", "button" the
        // name "button" means position 0, and the third type can be reached only by its index 2.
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
        // The elements are looked at only when the form has a valid name; otherwise the whole form
        // is skipped.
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
                // A text is taken as a type name even if it looks like a number: "2" is looked up
                // in the map, while 2 is an index.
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
            // Without a type there are no kinds to read values by, and a negative index into
            // w.types must not be used.
            if (element.type < 0) {
                if (values) r.fail(ew + ".values", "an element without a control type has no values");
            } else if (values && r.array(*values, ew + ".values")) {
                const auto& kinds = w.types[static_cast<size_t>(element.type)].kinds;
                // Fewer values than kinds are allowed, matched from the first position on. For
                // kinds [1, 2, 3] the values ["ok", 7] fill the first two and leave the third
                // unset.
                if (values->Size() > kinds.size()) {
                    r.fail(ew + ".values", "more values than the " + std::to_string(kinds.size()) + " of type \"" +
                                               w.types[static_cast<size_t>(element.type)].name + "\"");
                } else {
                    for (rapidjson::SizeType k = 0; k < values->Size(); ++k) {
                        datawriter::UIControlWriter::Value value;
                        // A bad value is dropped and the later ones move up, but the problem is on
                        // record by then and the file is not built.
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

}  // namespace assetc
