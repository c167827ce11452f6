/*
 * Maps C++ values and Serialize records to and from JSON text. Reading parses the text into a
 * document and passes its root to the record's own read(); the readers for plain values return
 * false and leave the target untouched when the JSON type does not fit. Writing runs the other
 * way: the record fills a value using the document's allocator, and the finished tree is printed.
 * The error text is one global shared by all calls. The helpers at the end convert and split names
 * held as text.
 */
#include "foundation/RapidJsonUtils.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <limits>

namespace rapidjson {
namespace Utils {

// Set by a failed parse and not cleared by a later success, so it describes the most recent parse
// failure, not necessarily the last call.
std::string ERROR_TEXT;

// ---- Serialize ------------------------------------------------------------

bool Serialize::write(Value&, Allocator&) const { return false; }
// The writers ask for this before calling write(): kArrayType gets an empty array to fill, any
// other type starts from null.
Type Serialize::getSerializeType() const { return kObjectType; }
void Serialize::setSerializeType(Type) {}
bool Serialize::simplified() const { return false; }
bool Serialize::empty() const { return false; }

// Utils:: is needed because the class's own read() hides the free function of that name.
bool Serialize::from(const std::string& text) { return Utils::read(text, *this); }

std::string Serialize::to_string() const {
    std::string text;
    Utils::write(text, *this);
    return text;
}

// ---- single values --------------------------------------------------------

namespace {

template <class T>
bool readSigned32(const Value& value, T& out) {
    // The parser stores 1.0 as a double, so it is refused here while 1 is taken.
    if (!value.IsInt()) return false;
    out = static_cast<T>(value.GetInt());
    return true;
}

template <class T>
bool readUnsigned32(const Value& value, T& out) {
    // False for negative numbers, which are thus refused rather than wrapped.
    if (!value.IsUint()) return false;
    out = static_cast<T>(value.GetUint());
    return true;
}

}  // namespace

bool read(const Value& value, bool& out) {
    if (!value.IsBool()) return false;
    out = value.GetBool();
    return true;
}

bool read(const Value& value, int8_t& out) { return readSigned32(value, out); }
bool read(const Value& value, int16_t& out) { return readSigned32(value, out); }
bool read(const Value& value, int32_t& out) { return readSigned32(value, out); }
bool read(const Value& value, uint8_t& out) { return readUnsigned32(value, out); }
bool read(const Value& value, uint16_t& out) { return readUnsigned32(value, out); }
bool read(const Value& value, uint32_t& out) { return readUnsigned32(value, out); }
// The 64-bit readers take what fits an unsigned 32-bit value, widened.
bool read(const Value& value, long& out) { return readUnsigned32(value, out); }
bool read(const Value& value, unsigned long& out) { return readUnsigned32(value, out); }
bool read(const Value& value, long long& out) { return readUnsigned32(value, out); }
bool read(const Value& value, unsigned long long& out) { return readUnsigned32(value, out); }

bool read(const Value& value, float& out) {
    // 3.0 passes but 3 does not, as the parser stores it as an integer. The JSON writer prints a
    // double of 3 as 3.0, so written values read back.
    if (!value.IsDouble()) return false;
    const double d = value.GetDouble();
    const double limit = static_cast<double>(std::numeric_limits<float>::max());
    // The negated form also catches NaN, for which both comparisons are false. The range is tested
    // first because casting a double beyond float's range is undefined.
    if (!(d >= -limit && d <= limit)) return false;
    out = static_cast<float>(d);
    return true;
}

bool read(const Value& value, double& out) {
    if (!value.IsDouble()) return false;
    out = value.GetDouble();
    return true;
}

bool read(const Value& value, std::string& out) {
    if (!value.IsString()) return false;
    // Up to the first zero character.
    out.assign(value.GetString());
    return true;
}

bool read(const Value& value, Serialize& out) { return out.read(value); }

// ---- whole texts ----------------------------------------------------------

bool read(const std::string& text, Document& document) {
    // The iterative parser keeps its stack on the heap, so deep nesting cannot exhaust the call
    // stack.
    document.Parse<kParseIterativeFlag>(text.data(), text.size());
    if (!document.HasParseError()) return true;
    // The iterative parser calls a text that starts with ',', ':', ']' or '}'
    // empty, where the recursive one reports an invalid value there. Such a
    // text fails on its first token, so the recursive parser can say it
    // without any depth.
    const size_t offset = document.GetErrorOffset();
    // A text of blanks alone has its error offset at the end, so it skips the second parse and
    // stays reported as empty.
    if (document.GetParseError() == kParseErrorDocumentEmpty && offset < text.size() &&
        text[offset] != '\0') {
        document.Parse(text.data(), text.size());
    }
    const int code = static_cast<int>(document.GetParseError());
    // 17 is the last code the library has a message for.
    const char* message = code > 17 ? "Unknown error." : GetParseError_En(document.GetParseError());
    // The text "]" ends up here as "(3:0)Invalid value.".
    ERROR_TEXT = "(" + std::to_string(code) + ":" + std::to_string(document.GetErrorOffset()) + ")" + message;
    return false;
}

bool read(const std::string& text, Serialize& record) {
    if (text.empty()) return false;
    Document document;
    if (!read(text, document)) return false;
    // A JSON null counts as read and leaves the record as it was; a bare number, string or boolean
    // fails below.
    if (document.IsNull()) return true;
    if (document.IsObject() || document.IsArray()) return record.read(document);
    return false;
}

// ---- single-value writers -------------------------------------------------

namespace {

// An array target gets x as a new element; any other target becomes x.
bool put(Value& target, Value& x, Allocator& allocator) {
    // Either branch moves x and leaves it null, so callers pass a fresh value whose memory comes
    // from the target's allocator.
    if (target.IsArray()) {
        target.PushBack(x, allocator);
    } else {
        target = x;  // moves
    }
    return true;
}

template <class T>
bool putNumber(Value& target, T x, Allocator& allocator) {
    // Named because put() takes a reference it can move from.
    Value v(x);
    return put(target, v, allocator);
}

}  // namespace

bool write(Value& value, bool x, Allocator& allocator) { return putNumber(value, x, allocator); }
bool write(Value& value, int16_t x, Allocator& allocator) {
    return putNumber(value, static_cast<int>(x), allocator);
}
bool write(Value& value, uint16_t x, Allocator& allocator) {
    return putNumber(value, static_cast<unsigned>(x), allocator);
}
bool write(Value& value, int32_t x, Allocator& allocator) { return putNumber(value, x, allocator); }
bool write(Value& value, uint32_t x, Allocator& allocator) { return putNumber(value, x, allocator); }
bool write(Value& value, long x, Allocator& allocator) {
    // Depending on the platform, int64_t is long or long long; the cast selects the 64-bit
    // constructor on both.
    return putNumber(value, static_cast<int64_t>(x), allocator);
}
bool write(Value& value, unsigned long x, Allocator& allocator) {
    return putNumber(value, static_cast<uint64_t>(x), allocator);
}
bool write(Value& value, long long x, Allocator& allocator) {
    return putNumber(value, static_cast<int64_t>(x), allocator);
}
bool write(Value& value, unsigned long long x, Allocator& allocator) {
    return putNumber(value, static_cast<uint64_t>(x), allocator);
}
bool write(Value& value, float x, Allocator& allocator) {
    // Stored as a double, the widened value shows its full digits: 0.1f prints as
    // 0.10000000149011612.
    return putNumber(value, static_cast<double>(x), allocator);
}
bool write(Value& value, double x, Allocator& allocator) { return putNumber(value, x, allocator); }

bool write(Value& value, const char* x, Allocator& allocator) {
    // Must come first, since the constructor below measures the string's length.
    if (x == nullptr) return false;
    Value v(x, allocator);
    return put(value, v, allocator);
}

bool write(Value& value, const std::string& x, Allocator& allocator) {
    // Passing the size keeps zero characters, and the allocator makes a copy, so x need not
    // outlive the value.
    Value v(x.data(), static_cast<SizeType>(x.size()), allocator);
    return put(value, v, allocator);
}

bool write(Value& value, const Serialize& x, Allocator& allocator) {
    // The record fills a separate value, so a failed write() leaves the target unchanged.
    Value v;
    if (x.getSerializeType() == kArrayType) v.SetArray();
    if (!x.write(v, allocator)) return false;
    return put(value, v, allocator);
}

// ---- whole texts ----------------------------------------------------------

bool write(std::string& text, const Value& value) {
    StringBuffer buffer;
    Writer<StringBuffer> writer(buffer);
    // The writer refuses what JSON cannot hold (NaN, infinities); the text is
    // then left as it was rather than set to a cut-off document.
    if (!value.Accept(writer)) return false;
    text.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

bool write(std::string& text, const Document& document) {
    return write(text, static_cast<const Value&>(document));
}

bool write(std::string& text, const Serialize& record) {
    Document document;
    if (record.getSerializeType() == kArrayType) document.SetArray();
    // The document is both the root and the owner of the memory, so everything the record adds
    // lives until the text is printed.
    if (!record.write(document, document.GetAllocator())) return false;
    return write(text, static_cast<const Value&>(document));
}

// ---- name helpers ---------------------------------------------------------

namespace {

template <class T>
bool parseWhole(const std::string& name, T& out) {
    T v{};
    const char* first = name.data();
    const char* last = first + name.size();
    auto [end, ec] = std::from_chars(first, last, v, 10);
    // Conversion stops at the first character that does not belong to the number, so "12a" fails
    // by end != last; a leading blank or plus sign, an empty name and an overflow fail too. "007"
    // gives 7. On failure out keeps its value.
    if (ec != std::errc() || end != last || first == last) return false;
    out = v;
    return true;
}

}  // namespace

bool read_name(const std::string& name, int& out) { return parseWhole(name, out); }
bool read_name(const std::string& name, long& out) { return parseWhole(name, out); }
bool read_name(const std::string& name, long long& out) { return parseWhole(name, out); }
bool read_name(const std::string& name, unsigned long& out) { return parseWhole(name, out); }
bool read_name(const std::string& name, unsigned long long& out) { return parseWhole(name, out); }
bool read_name(const std::string& name, std::string& out) {
    out = name;
    return true;
}

void split(const std::string& text, std::vector<std::string>& list) {
    size_t start = 0;
    // "a,,b," adds "a", "" and "b": inner empty pieces are kept, but nothing is added after a
    // trailing comma or for an empty text. What the list already holds stays.
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            list.push_back(text.substr(start));
            return;
        }
        list.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

bool split_name(const std::string& text, std::vector<std::string>& list) {
    // The minimum of 3 asks for something between the brackets: "[]" is refused, "[1,2]" adds "1"
    // and "2".
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
    split(text.substr(1, text.size() - 2), list);
    return true;
}

}  // namespace Utils
}  // namespace rapidjson
