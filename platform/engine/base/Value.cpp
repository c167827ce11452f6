/*
 * Implements a variant holding nothing, a number, a bool, a string or a nested container of
 * further values. The type tag decides which member counts: scalars share `_field`, text sits in
 * `_str`, and each container kind has its own heap pointer, which is set exactly while the tag
 * names it. The const readers convert between types and fall back to zero, false or empty, whereas
 * the non-const container accessors change the value's type. Copies are deep; moves leave the
 * source as NONE.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

const Value Value::Null;

namespace {
// Const accessors return references to these when the type does not match, so they must outlive
// every call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;

// Tries rising precision until the text parses back to the same double: 0.1 stops at one digit,
// 12.0 at two. %g may choose exponent form, so 100.0 gives 1e+02. NaN equals nothing, so it falls
// through to the text in `buf`.
std::string formatNumber(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", 17, d);
    // Prefer the shortest form that reads back the same.
    for (int p = 1; p <= 17; ++p) {
        char b2[64];
        std::snprintf(b2, sizeof b2, "%.*g", p, d);
        if (std::strtod(b2, nullptr) == d) return b2;
    }
    return buf;
}

// Compares as float, not double: 0.1f widened to double would need 17 digits, yet "0.1" reads back
// as the same float. Nine digits are enough for any finite float.
std::string formatFloat(float f) {
    for (int p = 1; p <= 9; ++p) {
        char b2[64];
        std::snprintf(b2, sizeof b2, "%.*g", p, double(f));
        if (std::strtof(b2, nullptr) == f) return b2;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    return buf;
}
}  // namespace

Value::Value() = default;
Value::Value(unsigned char v) : _type(Type::BYTE) { _field.byteVal = v; }
Value::Value(int v) : _type(Type::INTEGER) { _field.intVal = v; }
Value::Value(unsigned int v) : _type(Type::UNSIGNED) { _field.unsignedVal = v; }
Value::Value(float v) : _type(Type::FLOAT) { _field.floatVal = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _field.doubleVal = v; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _field.boolVal = v; }
// Null becomes an empty string. Without this overload a string literal would pick the bool
// constructor, as pointer to bool is preferred over a std::string conversion.
Value::Value(const char* v) : _type(Type::STRING), _str(v ? v : "") {}
Value::Value(const std::string& v) : _type(Type::STRING), _str(v) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vec(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : _type(Type::VECTOR), _vec(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP), _intMap(std::make_unique<ValueMapIntKey>(v)) {}

Value::Value(const Value& o) { *this = o; }
Value::Value(Value&& o) noexcept { *this = std::move(o); }
Value::~Value() = default;

Value& Value::operator=(const Value& o) {
    if (this == &o) return *this;
    // Copy first: `o` may live inside one of our own containers.
    Value tmp;
    // Nested containers are cloned recursively. All allocation happens on `tmp`, so if one throws,
    // this value is unchanged.
    tmp._type = o._type;
    tmp._field = o._field;
    tmp._str = o._str;
    if (o._vec) tmp._vec = std::make_unique<ValueVector>(*o._vec);
    if (o._map) tmp._map = std::make_unique<ValueMap>(*o._map);
    if (o._intMap) tmp._intMap = std::make_unique<ValueMapIntKey>(*o._intMap);
    *this = std::move(tmp);
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    // Everything is taken out of `o` before this object is touched. In `v =
    // std::move(v.asValueVector()[0])` the source lives in our own vector and is destroyed once
    // `_vec` is replaced.
    Type t = o._type;
    auto field = o._field;
    std::string str = std::move(o._str);
    auto vec = std::move(o._vec);
    auto map = std::move(o._map);
    auto intMap = std::move(o._intMap);
    // Must come before the writes below, while `o` surely still exists. It also keeps the tag from
    // naming a container whose pointer has been moved away.
    o._type = Type::NONE;
    _type = t;
    _field = field;
    _str = std::move(str);
    _vec = std::move(vec);
    _map = std::move(map);
    _intMap = std::move(intMap);
    return *this;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: an INTEGER 1 and a DOUBLE 1.0 are unequal.
    if (_type != o._type) return false;
    switch (_type) {
        case Type::NONE: return true;
        case Type::BYTE: return _field.byteVal == o._field.byteVal;
        case Type::INTEGER: return _field.intVal == o._field.intVal;
        case Type::UNSIGNED: return _field.unsignedVal == o._field.unsignedVal;
        case Type::FLOAT: return _field.floatVal == o._field.floatVal;
        case Type::DOUBLE: return _field.doubleVal == o._field.doubleVal;
        case Type::BOOLEAN: return _field.boolVal == o._field.boolVal;
        case Type::STRING: return _str == o._str;
        // Dereferenced unchecked, relying on the tag and pointer being set together; elements are
        // then compared by value.
        case Type::VECTOR: return *_vec == *o._vec;
        case Type::MAP: return *_map == *o._map;
        case Type::INT_KEY_MAP: return *_intMap == *o._intMap;
    }
    return false;
}

void Value::clear() { reset(Type::NONE); }

// Leaves the container pointers null even if `t` is a container type, so the caller must allocate
// the matching one at once.
void Value::reset(Type t) {
    _type = t;
    _field = {};
    _str.clear();
    _vec.reset();
    _map.reset();
    _intMap.reset();
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BYTE: return _field.byteVal;
        case Type::INTEGER: return _field.intVal;
        case Type::UNSIGNED: return _field.unsignedVal;
        case Type::FLOAT: return _field.floatVal;
        case Type::DOUBLE: return _field.doubleVal;
        case Type::BOOLEAN: return _field.boolVal ? 1.0 : 0.0;
        // Parses the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0.
        case Type::STRING: return std::strtod(_str.c_str(), nullptr);  // out of range: +-HUGE_VAL
        default: return 0.0;
    }
}

float Value::asFloat() const {
    if (_type == Type::FLOAT) return _field.floatVal;
    // Going through double and then rounding loses low digits of large integers: 16777217 becomes
    // 16777216.
    return float(asDouble());
}

int Value::asInt() const {
    switch (_type) {
        case Type::BYTE: return _field.byteVal;
        case Type::INTEGER: return _field.intVal;
        // Wraps instead of clamping: 4294967295 becomes -1, which asUnsignedInt() would turn back.
        case Type::UNSIGNED: return int(_field.unsignedVal);
        case Type::BOOLEAN: return _field.boolVal ? 1 : 0;
        case Type::STRING: {
            // strtoll saturates where atoi is undefined; then clamp to int.
            long long v = std::strtoll(_str.c_str(), nullptr, 10);
            // Clamping before the cast keeps "3000000000" at 2147483647 instead of letting it
            // wrap.
            if (v > 2147483647LL) return 2147483647;
            if (v < -2147483648LL) return -2147483647 - 1;
            return int(v);
        }
        case Type::FLOAT:
        case Type::DOUBLE: {
            double d = asDouble();
            // Out-of-range and NaN conversions are undefined; clamp them.
            if (!(d == d)) return 0;
            if (d >= 2147483647.0) return 2147483647;
            if (d <= -2147483648.0) return -2147483647 - 1;
            // Truncates towards zero: -2.7 gives -2.
            return int(d);
        }
        default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (_type) {
        case Type::UNSIGNED: return _field.unsignedVal;
        // strtoul accepts a minus sign and negates in unsigned arithmetic, so "-1" gives
        // 4294967295.
        case Type::STRING: return unsigned(std::strtoul(_str.c_str(), nullptr, 10));
        case Type::FLOAT:
        case Type::DOUBLE: {
            double d = asDouble();
            // Catches negatives and NaN, whose conversion to unsigned would be undefined. A DOUBLE
            // -1.0 thus gives 0, while an INTEGER -1 takes the default branch and wraps to
            // 4294967295.
            if (!(d > 0)) return 0;
            if (d >= 4294967295.0) return 4294967295u;
            return unsigned(d);
        }
        default: return unsigned(asInt());
    }
}

// Keeps the low 8 bits, so 300 gives 44.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asUnsignedInt()); }

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN: return _field.boolVal;
        // The match is exact: "0.0" and "FALSE" both count as true.
        case Type::STRING: return !(_str.empty() || _str == "0" || _str == "false");
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
        // Containers are false even when they hold elements.
        case Type::INT_KEY_MAP: return false;
        default: return asDouble() != 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BYTE: return std::to_string(_field.byteVal);
        case Type::INTEGER: return std::to_string(_field.intVal);
        case Type::UNSIGNED: return std::to_string(_field.unsignedVal);
        case Type::FLOAT: return formatFloat(_field.floatVal);
        case Type::DOUBLE: return formatNumber(_field.doubleVal);
        case Type::BOOLEAN: return _field.boolVal ? "true" : "false";
        case Type::STRING: return _str;
        // NONE and containers have no string form here; getDescription() renders them.
        default: return "";
    }
}

// Asking a value of another type for a mutable vector discards its content and makes it an empty
// vector. Overloads are chosen by constness, so a mere look through a non-const Value converts it
// too; read through a const reference to avoid that. The map accessors below follow the same rule.
ValueVector& Value::asValueVector() {
    if (_type != Type::VECTOR) {
        reset(Type::VECTOR);
        _vec = std::make_unique<ValueVector>();
    }
    return *_vec;
}
// A mismatch leaves the value alone and yields the shared empty vector.
const ValueVector& Value::asValueVector() const { return _type == Type::VECTOR ? *_vec : kEmptyVector; }

ValueMap& Value::asValueMap() {
    if (_type != Type::MAP) {
        reset(Type::MAP);
        _map = std::make_unique<ValueMap>();
    }
    return *_map;
}
const ValueMap& Value::asValueMap() const { return _type == Type::MAP ? *_map : kEmptyMap; }

ValueMapIntKey& Value::asIntKeyMap() {
    if (_type != Type::INT_KEY_MAP) {
        reset(Type::INT_KEY_MAP);
        _intMap = std::make_unique<ValueMapIntKey>();
    }
    return *_intMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return _type == Type::INT_KEY_MAP ? *_intMap : kEmptyIntMap;
}

// Recurses through containers, so a vector of 1, "a" and a NONE value gives [1, "a", null].
// Strings get surrounding quotes and their text is copied as it stands.
std::string Value::getDescription() const {
    switch (_type) {
        case Type::NONE: return "null";
        case Type::STRING: return "\"" + _str + "\"";
        case Type::VECTOR: {
            std::string s = "[";
            for (size_t i = 0; i < _vec->size(); ++i) {
                if (i) s += ", ";
                s += (*_vec)[i].getDescription();
            }
            return s + "]";
        }
        case Type::MAP: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : *_map) {
                if (!first) s += ", ";
                first = false;
                s += "\"" + k + "\": " + v.getDescription();
            }
            return s + "}";
        }
        case Type::INT_KEY_MAP: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : *_intMap) {
                if (!first) s += ", ";
                first = false;
                // Integer keys are written without quotes, which tells this map apart from a
                // string-keyed one.
                s += std::to_string(k) + ": " + v.getDescription();
            }
            return s + "}";
        }
        // Only numbers and bools arrive here, so the empty fallback of asString() is not reached.
        default: return asString();
    }
}

}  // namespace engine
