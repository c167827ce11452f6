/*
 * Runs a callback on a short-lived thread attached to the in-process VM and joins it.
 */
#include "support/JavaThread.h"

#include <thread>

namespace testsupport {

void onJavaThread(engine::InProcessJava& java, const std::string& classPath,
                  const std::function<void(JNIEnv* env, jclass cls)>& code) {
    std::thread t([&] {
        java.defineClass(classPath);
        JavaVM* vm = java.javaVM();
        JNIEnv* env = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
        jclass cls = java.classHandle(env, classPath);
        code(env, cls);
        // The local reference belongs to this thread's env, so it is dropped before detaching ends
        // that env's use.
        env->DeleteLocalRef(cls);
        vm->DetachCurrentThread();
    });
    t.join();
}

}  // namespace testsupport
