/*
 * Checks JSON values against a type and a range and turns them into C++ values, reporting each
 * misfit with the place it was found at. A typed read of a single value writes its target and
 * returns true only if the value fits; otherwise it reports the fault and leaves the target alone.
 * The free helpers build on those reads, mostly through optional(), so an absent member keeps the
 * default its caller has set. Faults do not stop the reading: callers may carry on to gather more,
 * and must ask ok() before they use the result.
 */
#include "assetc/SourceReader.h"

#include <algorithm>
#include <cctype>

#include "assetc/SheetBuilder.h"
#include "engine/io/FileUtils.h"

namespace assetc {

// The length test comes first because the subtraction is unsigned: with a tail longer than s it
// would wrap, and compare() would throw for a start beyond the end.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Accepts a path only if normalising it changes nothing, so a spelling that would have to be
// rewritten is refused, not silently corrected.
bool plainRelativePath(const std::string& path) {
    std::string normalised;
    return !path.empty() && engine::FileUtils::normalizeAssetPath(path, normalised) && normalised == path;
}

bool plainName(const std::string& name) {
    return plainRelativePath(name) && name.find('/') == std::string::npos;
}

std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Nothing sets _ok back to true, so one fault anywhere fails the whole source. An empty place,
// used for the document itself, leaves out the "where: " prefix.
void SourceReader::fail(const std::string& where, const std::string& what) {
    _ok = false;
    _fail(where.empty() ? what : where + ": " + what);
}

// `required` only decides whether an absent member is a fault; an object that is not one is
// reported either way. The returned pointer refers into the parsed document and is good only while
// that stays unchanged.
const Value* SourceReader::member(const Value& object, const char* name, const std::string& where, bool required) {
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

bool SourceReader::integer(const Value& v, long long lo, long long hi, int& out, const std::string& where) {
    if (!v.IsInt64() || v.GetInt64() < lo || v.GetInt64() > hi) {
        fail(where, "not an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        return false;
    }
    out = static_cast<int>(v.GetInt64());
    return true;
}

bool SourceReader::text(const Value& v, std::string& out, const std::string& where) {
    if (!v.IsString()) {
        fail(where, "not a text");
        return false;
    }
    // The limit counts bytes, not characters, so UTF-8 text beyond ASCII reaches it with fewer
    // letters.
    if (v.GetStringLength() > kMaxText) {
        fail(where, "text longer than " + std::to_string(kMaxText) + " bytes");
        return false;
    }
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

bool SourceReader::boolean(const Value& v, bool& out, const std::string& where) {
    if (!v.IsBool()) {
        fail(where, "not true or false");
        return false;
    }
    out = v.GetBool();
    return true;
}

const Value* SourceReader::array(const Value& v, const std::string& where, size_t maxSize) {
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

// The bounds leave room for the three decimals: 2000000 times 1000 is 2000000000, below the int32
// maximum of 2147483647. Whole numbers pass too.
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
            // array() has already reported a value that is no array, so only a wrong count is left
            // to report here.
            if (v.IsArray()) r.fail(w, "not " + std::to_string(out.size()) + " numbers");
            return;
        }
        size_t i = 0;
        for (double* d : out) fraction(r, v[static_cast<rapidjson::SizeType>(i)], *d, at(w, i)), ++i;
    });
}

void int32Member(SourceReader& r, const Value& object, const char* name, const std::string& where, int32_t& out,
                 long long lo, long long hi) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        int i = 0;
        if (r.integer(v, lo, hi, i, w)) out = i;
    });
}

void textMember(SourceReader& r, const Value& object, const char* name, const std::string& where, std::string& out) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) { r.text(v, out, w); });
}

void boolMember(SourceReader& r, const Value& object, const char* name, const std::string& where, bool& out) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) { r.boolean(v, out, w); });
}

// Both forms end up with alpha in the low byte: "#ff8000" parses to 0xff8000 and becomes
// 0xff8000ff, while "#ff800040" is taken as 0xff800040. rgba is untouched on failure.
bool colour(const std::string& text, uint32_t& rgba) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    if (!std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); })) return false;
    rgba = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    if (text.size() == 7) rgba = (rgba << 8) | 0xffu;
    return true;
}

// The sides are read in turn, so [64, 0] sets w to 64, then fails and leaves h as it was.
bool sizePair(SourceReader& r, const Value& v, int& w, int& h, const std::string& where) {
    if (!v.IsArray() || v.Size() != 2) {
        r.fail(where, "not a size [width, height]");
        return false;
    }
    return r.integer(v[0], 1, SheetBuilder::kMaxPageSide, w, where) &&
           r.integer(v[1], 1, SheetBuilder::kMaxPageSide, h, where);
}

}  // namespace assetc
