#include "jni/JavaValue.h"

#include <cstdio>

namespace engine {

std::string JavaValue::toString() const {
    char buf[64];
    switch (kind_) {
    case Kind::Void: return "void";
    case Kind::Boolean: return long_ ? "true" : "false";
    case Kind::Int: std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(long_)); return buf;
    case Kind::Long: std::snprintf(buf, sizeof buf, "%lldL", static_cast<long long>(long_)); return buf;
    case Kind::Float: std::snprintf(buf, sizeof buf, "%gf", double_); return buf;
    case Kind::Double: std::snprintf(buf, sizeof buf, "%g", double_); return buf;
    case Kind::String: return "\"" + text_ + "\"";
    case Kind::Null: return "null";
    case Kind::Exception: return "throw " + text_ + "(" + message_ + ")";
    }
    return "?";
}

}  // namespace engine
