#pragma once

// What every source kind of the asset compiler reads its JSON with: the
// reader that collects faults with their places, and small typed member
// helpers shared by several kinds.

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "datawriter/BigEndianWriter.h"

namespace assetc {

using rapidjson::Value;

constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;
constexpr long long kMaxText = static_cast<long long>(datawriter::BigEndianWriter::kMaxCount16);

bool endsWith(const std::string& s, const std::string& tail);
// A plain relative path below the output folder: no root, no "..", no "."
// or empty parts.
bool plainRelativePath(const std::string& path);
// A plain relative path without folders.
bool plainName(const std::string& name);

// "where[i]", the place of one array entry in fault texts.
std::string at(const std::string& where, size_t i);

// Reads the members of one compiled source, collecting every fault with the
// place it was found at.
class SourceReader {
public:
    explicit SourceReader(std::function<void(const std::string&)> fail) : _fail(std::move(fail)) {}

    bool ok() const { return _ok; }
    void fail(const std::string& where, const std::string& what);

    const Value* member(const Value& object, const char* name, const std::string& where, bool required = true);
    bool integer(const Value& v, long long lo, long long hi, int& out, const std::string& where);
    bool text(const Value& v, std::string& out, const std::string& where);
    bool boolean(const Value& v, bool& out, const std::string& where);
    const Value* array(const Value& v, const std::string& where, size_t maxSize = static_cast<size_t>(kInt16Max));

    // An optional member read with `read`; absent leaves the target alone.
    template <class F>
    void optional(const Value& object, const char* name, const std::string& where, F read) {
        if (const Value* v = member(object, name, where, false)) read(*v, where.empty() ? name : where + "." + name);
    }

private:
    std::function<void(const std::string&)> _fail;
    bool _ok = true;
};

// A number kept with three decimals in a big-endian int32.
bool fraction(SourceReader& r, const Value& v, double& out, const std::string& where);
// An optional member holding exactly as many numbers as `out` has targets.
void fractions(SourceReader& r, const Value& object, const char* name, const std::string& where,
               std::initializer_list<double*> out);
void int32Member(SourceReader& r, const Value& object, const char* name, const std::string& where, int32_t& out,
                 long long lo = -2147483647LL - 1, long long hi = 2147483647LL);
void textMember(SourceReader& r, const Value& object, const char* name, const std::string& where, std::string& out);
void boolMember(SourceReader& r, const Value& object, const char* name, const std::string& where, bool& out);

template <class T>
void smallMember(SourceReader& r, const Value& object, const char* name, const std::string& where, T& out,
                 long long lo, long long hi) {
    r.optional(object, name, where, [&](const Value& v, const std::string& w) {
        int i = 0;
        if (r.integer(v, lo, hi, i, w)) out = static_cast<T>(i);
    });
}

// "#RRGGBB" (opaque) or "#RRGGBBAA" as 0xRRGGBBAA.
bool colour(const std::string& text, uint32_t& rgba);
// [width, height], each from 1 to the largest sheet page side.
bool sizePair(SourceReader& r, const Value& v, int& w, int& h, const std::string& where);

}  // namespace assetc
