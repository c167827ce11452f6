#pragma once
// A dynamically typed value: nothing, byte, int, unsigned, float, double,
// bool, string, vector, string-keyed map or int-keyed map. Conversions between
// the scalar kinds and strings follow the usual rules (see the as* methods);
// asking a container for a scalar gives the zero value.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value();
    explicit Value(unsigned char v);
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    ~Value();

    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    // Scalars convert among themselves; a string is parsed (atoi/atof; for
    // bool "0", "false" and "" are false).
    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    // Numbers are printed in their shortest usual form ("1", "0.5", "true").
    std::string asString() const;

    // Container access: the const forms give an empty container for other
    // kinds; the non-const forms turn the value into that container kind.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    // A readable dump for logs.
    std::string getDescription() const;

    void clear();

    static const Value Null;

private:
    void reset(Type t);

    Type _type = Type::NONE;
    union {
        unsigned char byteVal;
        int intVal;
        unsigned int unsignedVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
    } _field{};
    std::string _str;
    std::unique_ptr<ValueVector> _vec;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intMap;
};

}  // namespace engine
