#pragma once
// Runs code the way the app's Java side calls natives: on a thread of its
// own, attached to the in-process VM, with that thread's env and a class
// handle of the given class (both released afterwards, as the VM does).
// Returns when the code has run.

#include <jni.h>

#include <functional>
#include <string>

#include "jni/InProcessJava.h"

namespace testsupport {

void onJavaThread(engine::InProcessJava& java, const std::string& classPath,
                  const std::function<void(JNIEnv* env, jclass cls)>& code);

}  // namespace testsupport
