#pragma once
// A static Java method found by JniHelper::getStaticMethodInfo: the env of
// the calling thread, a local reference to the class (the caller deletes it)
// and the method id.

#include <jni.h>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

}  // namespace engine
