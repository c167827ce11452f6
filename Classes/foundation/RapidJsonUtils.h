#pragma once

// The program's own layer over the RapidJSON DOM: one shape for every JSON
// record (a class derived from Serialize) and typed helpers that read and
// write one value, one member, a whole text or a whole document. Nothing here
// throws; every failure is a false result.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rapidjson {
namespace Utils {

using Allocator = Document::AllocatorType;

// Description of the last failed parse: "(" code ":" offset ")" and the
// English message. Set by every failed parse, left alone by successful ones.
extern std::string ERROR_TEXT;

// Abstract base of the JSON records.
class Serialize {
public:
    virtual ~Serialize() = default;
    virtual bool read(const Value& value) = 0;
    // A record that is only read never writes.
    virtual bool write(Value& value, Allocator& allocator) const;
    // Array makes the text writer start from an empty array.
    virtual Type getSerializeType() const;
    virtual void setSerializeType(Type type);
    virtual bool simplified() const;
    virtual bool empty() const;

    // Reads the record from a JSON text.
    bool from(const std::string& text);
    // The record written as compact JSON text; empty when writing fails.
    std::string to_string() const;
    operator std::string() const { return to_string(); }
};

// ---- Single values. Each tests the JSON type first and stores into out only
// on success. The integer readers narrow without a range check (300 into a
// signed 8-bit value gives 44); the 64-bit readers accept what fits an
// unsigned 32-bit value.
bool read(const Value& value, bool& out);
bool read(const Value& value, int8_t& out);
bool read(const Value& value, int16_t& out);
bool read(const Value& value, int32_t& out);
bool read(const Value& value, uint8_t& out);
bool read(const Value& value, uint16_t& out);
bool read(const Value& value, uint32_t& out);
bool read(const Value& value, long& out);
bool read(const Value& value, unsigned long& out);
bool read(const Value& value, long long& out);
bool read(const Value& value, unsigned long long& out);
bool read(const Value& value, float& out);
bool read(const Value& value, double& out);
bool read(const Value& value, std::string& out);
// A nested record: its own read of the value.
bool read(const Value& value, Serialize& out);

// ---- Lists. Null is success with nothing appended; an array is read element
// by element and stops with false at the first element that does not read
// (the elements appended before stay); any other value is false.
template <class T>
bool read(const Value& value, std::vector<T>& out) {
    if (value.IsNull()) return true;
    if (!value.IsArray()) return false;
    for (const Value& element : value.GetArray()) {
        T item{};
        if (!read(element, item)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

// ---- Members by name: false for a null name, a value that is not an object
// or a missing member; otherwise the value reader's result.
template <class T>
bool read(const Value& value, const char* name, T& out) {
    if (name == nullptr || !value.IsObject()) return false;
    auto it = value.FindMember(name);
    if (it == value.MemberEnd()) return false;
    return read(it->value, out);
}

template <class T>
bool read(const Value& value, const std::string& name, T& out) {
    return read(value, name.c_str(), out);
}

// ---- Whole texts. Every parse takes the text's explicit length and runs
// RapidJSON's iterative parser, so no nesting depth can exhaust the stack.
bool read(const std::string& text, Document& document);
// Empty text and a failed parse give false; a null root gives true without
// calling the record; an object or array root gives the record's read; any
// other root gives false.
bool read(const std::string& text, Serialize& record);

// ---- Single-value writers. An array target gets a new element; any other
// target becomes the value. Texts are always copied into the allocator.
bool write(Value& value, bool x, Allocator& allocator);
bool write(Value& value, int16_t x, Allocator& allocator);
bool write(Value& value, uint16_t x, Allocator& allocator);
bool write(Value& value, int32_t x, Allocator& allocator);
bool write(Value& value, uint32_t x, Allocator& allocator);
bool write(Value& value, long x, Allocator& allocator);
bool write(Value& value, unsigned long x, Allocator& allocator);
bool write(Value& value, long long x, Allocator& allocator);
bool write(Value& value, unsigned long long x, Allocator& allocator);
bool write(Value& value, float x, Allocator& allocator);
bool write(Value& value, double x, Allocator& allocator);
// A null pointer gives false and writes nothing.
bool write(Value& value, const char* x, Allocator& allocator);
bool write(Value& value, const std::string& x, Allocator& allocator);
// A nested record: its own write into a fresh value (an empty array when its
// serialize type is array); false when the record refuses.
bool write(Value& value, const Serialize& x, Allocator& allocator);

// ---- Member writers: false for a null name; a target that is not an object
// first becomes an empty object; then a member with a copy of the name is
// added (writing the same name twice adds two members).
template <class T>
bool write(Value& value, const char* name, const T& x, Allocator& allocator) {
    if (name == nullptr) return false;
    Value member;
    if (!write(member, x, allocator)) return false;
    if (!value.IsObject()) value.SetObject();
    Value key(name, allocator);
    value.AddMember(key, member, allocator);
    return true;
}

template <class T>
bool write(Value& value, const std::string& name, const T& x, Allocator& allocator) {
    return write(value, name.c_str(), x, allocator);
}

// ---- Whole texts. The record's write fills a document that starts as an
// empty array when its serialize type is array (otherwise null); when the
// record refuses, or the result cannot be written as JSON (a NaN or an
// infinity), the result is false and the text is left unchanged.
bool write(std::string& text, const Serialize& record);
bool write(std::string& text, const Value& value);
bool write(std::string& text, const Document& document);

// ---- Name helpers. read_name parses a member name as a whole decimal number
// (false when it is not one) or copies it as text; split appends the
// comma-separated pieces (no trailing empty piece); split_name takes
// "[a,b,...]" (at least three characters) and splits what is inside.
bool read_name(const std::string& name, int& out);
bool read_name(const std::string& name, long& out);
bool read_name(const std::string& name, long long& out);
bool read_name(const std::string& name, unsigned long& out);
bool read_name(const std::string& name, unsigned long long& out);
bool read_name(const std::string& name, std::string& out);
void split(const std::string& text, std::vector<std::string>& list);
bool split_name(const std::string& text, std::vector<std::string>& list);

}  // namespace Utils
}  // namespace rapidjson
