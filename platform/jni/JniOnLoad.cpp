// The load hook of the game's native library: the Java VM that loads the
// library hands itself over here, before any Java class calls a native or
// the game calls Java.

#include <jni.h>

#include "jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
