#include "jni/JniHelper.h"

#include <atomic>
#include <climits>

#include "engine/base/Log.h"
#include "jni/JavaText.h"
#include "jni/JniSignature.h"

namespace engine {
namespace {

std::atomic<JavaVM*> currentVM{nullptr};

// Detaches a thread the helper attached when the thread ends, as long as
// the VM it was attached to is still the current one.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm && vm == currentVM.load()) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher detacher;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { currentVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return currentVM.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = currentVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        engine::log("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
        engine::log("JniHelper: could not attach the current thread");
        return nullptr;
    }
    detacher.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, methodName, signature);
    if (!id) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

std::string JniHelper::jstring2string(jstring str) {
    if (!str) return "";
    return jstring2string(getEnv(), str);
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring str) {
    if (!env || !str) return "";
    jsize len = env->GetStringLength(str);
    const jchar* chars = env->GetStringChars(str, nullptr);
    if (!chars) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return "";
    }
    std::string text = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars),
                                                       len > 0 ? static_cast<size_t>(len) : 0));
    env->ReleaseStringChars(str, chars);
    return text;
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(utf8);
    if (units.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    jstring str = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!str && env->ExceptionCheck()) env->ExceptionClear();
    return str;
}

void JniHelper::deleteLocalRef(JNIEnv* env, jobject ref) {
    if (env && ref) env->DeleteLocalRef(ref);
}

bool JniHelper::clearException(JNIEnv* env, const char* className, const char* methodName) {
    if (!env || !env->ExceptionCheck()) return false;
    engine::log("JniHelper: %s.%s threw", className ? className : "?", methodName ? methodName : "?");
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

bool JniHelper::prepare(JniMethodInfo& info, char resultKind, const char* className, const char* methodName,
                        const char* signature, const std::string& argumentTypes) {
    if (!className || !methodName || !signature) return false;
    auto sig = JniSignature::parse(signature);
    if (!sig || sig->parameterText() != argumentTypes || sig->returnKind() != resultKind ||
        (resultKind == 'L' && sig->returnType() != "Ljava/lang/String;")) {
        engine::log("JniHelper: %s.%s: signature %s does not match the call (%s)", className, methodName, signature,
                    argumentTypes.c_str());
        return false;
    }
    return getStaticMethodInfo(info, className, methodName, signature);
}

bool JniHelper::finish(JniMethodInfo& info, char resultKind, const char* className, const char* methodName,
                       const jvalue* values, jobject* locals, size_t count, jvalue& result) {
    JNIEnv* env = info.env;
    result.j = 0;
    switch (resultKind) {
    case 'V': env->CallStaticVoidMethodA(info.classID, info.methodID, values); break;
    case 'Z': result.z = env->CallStaticBooleanMethodA(info.classID, info.methodID, values); break;
    case 'I': result.i = env->CallStaticIntMethodA(info.classID, info.methodID, values); break;
    case 'J': result.j = env->CallStaticLongMethodA(info.classID, info.methodID, values); break;
    case 'D': result.d = env->CallStaticDoubleMethodA(info.classID, info.methodID, values); break;
    default: result.l = env->CallStaticObjectMethodA(info.classID, info.methodID, values); break;
    }
    bool threw = clearException(env, className, methodName);
    for (size_t i = 0; i < count; ++i) deleteLocalRef(env, locals[i]);
    deleteLocalRef(env, info.classID);
    info.classID = nullptr;
    if (threw) {
        if (resultKind == 'L') deleteLocalRef(env, result.l);
        result.j = 0;
        return false;
    }
    return true;
}

}  // namespace engine
