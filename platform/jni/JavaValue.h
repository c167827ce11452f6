#pragma once
// A value crossing the in-process Java side: an argument of a static call as
// the Java method received it, or the answer a scripted method gives.

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class JavaValue {
public:
    enum class Kind { Void, Boolean, Int, Long, Float, Double, String, Null, Exception };

    JavaValue() = default;  // void: no value
    JavaValue(bool v) : kind_(Kind::Boolean), long_(v ? 1 : 0) {}
    JavaValue(int32_t v) : kind_(Kind::Int), long_(v) {}
    JavaValue(int64_t v) : kind_(Kind::Long), long_(v) {}
    JavaValue(float v) : kind_(Kind::Float), double_(v) {}
    JavaValue(double v) : kind_(Kind::Double), double_(v) {}
    JavaValue(std::string v) : kind_(Kind::String), text_(std::move(v)) {}
    JavaValue(const char* v) : kind_(v ? Kind::String : Kind::Null), text_(v ? v : "") {}

    // A null reference (a null string argument, or a method answering null).
    static JavaValue null() {
        JavaValue v;
        v.kind_ = Kind::Null;
        return v;
    }
    // An answer that makes the call throw: the Java exception of the given
    // class (for example "java/lang/IllegalStateException") stays pending.
    static JavaValue exception(std::string className, std::string message = "") {
        JavaValue v;
        v.kind_ = Kind::Exception;
        v.text_ = std::move(className);
        v.message_ = std::move(message);
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNumber() const {
        return kind_ == Kind::Int || kind_ == Kind::Long || kind_ == Kind::Float || kind_ == Kind::Double;
    }
    bool asBool() const { return long_ != 0; }
    int64_t asLong() const {
        return (kind_ == Kind::Float || kind_ == Kind::Double) ? static_cast<int64_t>(double_) : long_;
    }
    int32_t asInt() const { return static_cast<int32_t>(asLong()); }
    double asDouble() const {
        return (kind_ == Kind::Float || kind_ == Kind::Double) ? double_ : static_cast<double>(long_);
    }
    // The text of a string, or the exception's class name.
    const std::string& asString() const { return text_; }
    const std::string& exceptionMessage() const { return message_; }

    bool operator==(const JavaValue& o) const {
        return kind_ == o.kind_ && long_ == o.long_ && double_ == o.double_ && text_ == o.text_ &&
               message_ == o.message_;
    }

    // A readable form for logs and test failures: true, 5, 5L, 2.5, "text", null.
    std::string toString() const;

private:
    Kind kind_ = Kind::Void;
    int64_t long_ = 0;
    double double_ = 0;
    std::string text_;
    std::string message_;
};

}  // namespace engine
