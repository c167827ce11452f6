#include "jni/JavaCall.h"

namespace engine {

std::string JavaCall::toString() const {
    std::string out = classPath + "." + name + signature + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].toString();
    }
    return out + ")";
}

}  // namespace engine
