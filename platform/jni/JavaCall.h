#pragma once
// One call of a static Java method on the in-process Java side, as logged.

#include <string>
#include <vector>

#include "jni/JavaValue.h"

namespace engine {

struct JavaCall {
    std::string classPath;  // "com/android/client/Vanta"
    std::string name;       // "trackEvent"
    std::string signature;  // "(Ljava/lang/String;Ljava/lang/String;)V"
    std::vector<JavaValue> args;

    std::string toString() const;
};

}  // namespace engine
