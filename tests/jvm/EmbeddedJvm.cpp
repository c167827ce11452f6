/*
 * Starts the VM, brings the app up in it and collects what the VM prints. The first instance()
 * call runs start(), which creates the VM and launches the main activity; loading the native
 * library on that path runs the load hook below, and start() then checks that the JNI helper holds
 * the same VM. A failed step leaves its reason in startFailure. The print hook appends to a buffer
 * under a mutex, and takeOutput() empties it.
 */
#include "jvm/EmbeddedJvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "jni/JniHelper.h"

#ifndef JVM_CLASS_PATH
#error "JVM_CLASS_PATH (the folder of the compiled test classes) is set by the build"
#endif

// This program is the native library "blockpuzzle" linked in statically:
// the VM looks the natives up in the program itself and calls this load
// hook, the statically linked form of the library's JNI_OnLoad (which must
// ask for JNI 1.8 at least).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_blockpuzzle(JavaVM* vm, void* reserved) {
    // The larger constant is the newer version, so JNI_VERSION_1_6 would be raised to 1.8 and
    // JNI_VERSION_10 passed on unchanged.
    const jint version = JNI_OnLoad(vm, reserved);
    return version > JNI_VERSION_1_8 ? version : JNI_VERSION_1_8;
}

namespace jvmtest {
namespace {

// Guards output, since threads of the VM can print while a test reads.
std::mutex outputMutex;
std::string output;
std::string startFailure;

jint JNICALL catchOutput(FILE*, const char* format, va_list args) {
    // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) return 0;
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::fputs(text.data(), stderr);
    std::lock_guard<std::mutex> lock(outputMutex);
    output.append(text.data(), static_cast<size_t>(size));
    return size;
}

// Gives a suffix for an error message, empty when nothing is pending.
std::string describeAndClear(JNIEnv* env) {
    if (!env->ExceptionCheck()) return "";
    env->ExceptionDescribe();  // prints the Java stack trace to standard error
    env->ExceptionClear();
    return " (Java threw; its stack trace is above)";
}

}  // namespace

EmbeddedJvm* EmbeddedJvm::instance() {
    // Runs once per process. A failed start is kept as null and not tried again.
    static EmbeddedJvm* jvm = start(startFailure);
    return jvm;
}

const std::string& EmbeddedJvm::startError() { return startFailure; }

std::string EmbeddedJvm::takeOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::string taken;
    taken.swap(output);
    return taken;
}

EmbeddedJvm* EmbeddedJvm::start(std::string& error) {
    // The options below point into these strings, so they must live until JNI_CreateJavaVM
    // returns.
    std::string classPath = std::string("-Djava.class.path=") + JVM_CLASS_PATH;
    std::string checkJni = "-Xcheck:jni";
    // A small VM: eight engineers share the machine and every test starts one.
    std::string heap = "-Xmx64m", gc = "-XX:+UseSerialGC", jit = "-XX:TieredStopAtLevel=1";
    std::string noPerfData = "-XX:-UsePerfData", hook = "vfprintf";
    JavaVMOption options[] = {
        {classPath.data(), nullptr}, {checkJni.data(), nullptr},  {heap.data(), nullptr},
        {gc.data(), nullptr},        {jit.data(), nullptr},       {noPerfData.data(), nullptr},
        {hook.data(), reinterpret_cast<void*>(&catchOutput)},
    };
    JavaVMInitArgs args;
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (created != JNI_OK || !vm || !env) {
        error = "the JDK's VM did not start (JNI_CreateJavaVM gave " + std::to_string(created) +
                "); is the JDK installed (scripts/setup)?";
        return nullptr;
    }

    jclass activity = env->FindClass("com/android/client/MainActivity");
    if (!activity) {
        error = std::string("the test's Java classes are not on the class path ") + JVM_CLASS_PATH +
                describeAndClear(env);
        return nullptr;
    }
    jmethodID launch = env->GetStaticMethodID(activity, "launch", "()V");
    if (launch) env->CallStaticVoidMethod(activity, launch);
    env->DeleteLocalRef(activity);
    // A missing launch method and an exception thrown by it both end here.
    if (!launch || env->ExceptionCheck()) {
        error = "starting the main activity failed: the native library did not load" + describeAndClear(env);
        return nullptr;
    }
    if (engine::JniHelper::getJavaVM() != vm) {
        error = "loading the native library did not hand the VM to the JNI helper";
        return nullptr;
    }
    return new EmbeddedJvm(vm, env);
}

}  // namespace jvmtest
