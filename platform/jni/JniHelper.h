#pragma once
// The engine's JNI helper: the bridge from native code to the app's Java
// side.
//
// Lookups of static methods by class path, name and signature, string
// conversions between UTF-8 and Java strings, and typed calls of static
// methods that clean up their local references. Every call runs on the
// calling thread, which is attached to the VM when it is not yet.
//
// The typed calls take the exact JNI signature of the Java method and check
// it against the C++ arguments before calling: a mismatch (which on a phone
// would pass garbage through the varargs) is logged and treated as a
// missing method. They give nothing (an empty optional, or false for void)
// when the method is missing, when there is no VM, or when the Java method
// threw (the exception is logged and cleared).

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "jni/JniMethodInfo.h"

namespace engine {

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The env of the current thread, attaching the thread when needed (it is
    // detached again when it ends). Null without a VM.
    static JNIEnv* getEnv();

    // Looks a static method up. On success `info` holds the env, a local
    // reference to the class and the method id; on failure (no VM, no such
    // class or method) the result is false, the pending Java exception is
    // cleared and no reference is left behind.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // A Java string as UTF-8; empty for null.
    static std::string jstring2string(jstring str);
    static std::string jstring2string(JNIEnv* env, jstring str);
    // A new Java string (a local reference) holding the UTF-8 text; malformed
    // bytes become U+FFFD.
    static jstring newString(JNIEnv* env, std::string_view utf8);
    // Deletes a local reference; null is allowed.
    static void deleteLocalRef(JNIEnv* env, jobject ref);
    // Clears a pending Java exception, logging it with the method it came
    // from. True when there was one.
    static bool clearException(JNIEnv* env, const char* className, const char* methodName);

    // Typed calls of static methods. Arguments may be bool, int, int64_t,
    // float, double and texts (std::string, std::string_view, C strings).
    template <typename... Args>
    static bool callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                     const Args&... args) {
        jvalue r;
        return callWithEnv('V', className, methodName, signature, r, nullptr, args...);
    }
    template <typename... Args>
    static std::optional<bool> callStaticBooleanMethod(const char* className, const char* methodName,
                                                       const char* signature, const Args&... args) {
        jvalue r;
        if (!callWithEnv('Z', className, methodName, signature, r, nullptr, args...)) return std::nullopt;
        return r.z != JNI_FALSE;
    }
    template <typename... Args>
    static std::optional<int> callStaticIntMethod(const char* className, const char* methodName,
                                                  const char* signature, const Args&... args) {
        jvalue r;
        if (!callWithEnv('I', className, methodName, signature, r, nullptr, args...)) return std::nullopt;
        return static_cast<int>(r.i);
    }
    template <typename... Args>
    static std::optional<int64_t> callStaticLongMethod(const char* className, const char* methodName,
                                                       const char* signature, const Args&... args) {
        jvalue r;
        if (!callWithEnv('J', className, methodName, signature, r, nullptr, args...)) return std::nullopt;
        return static_cast<int64_t>(r.j);
    }
    template <typename... Args>
    static std::optional<double> callStaticDoubleMethod(const char* className, const char* methodName,
                                                        const char* signature, const Args&... args) {
        jvalue r;
        if (!callWithEnv('D', className, methodName, signature, r, nullptr, args...)) return std::nullopt;
        return static_cast<double>(r.d);
    }
    // A null Java answer gives an empty text.
    template <typename... Args>
    static std::optional<std::string> callStaticStringMethod(const char* className, const char* methodName,
                                                             const char* signature, const Args&... args) {
        jvalue r;
        JNIEnv* env = nullptr;
        if (!callWithEnv('L', className, methodName, signature, r, &env, args...)) return std::nullopt;
        std::string text = jstring2string(env, static_cast<jstring>(r.l));
        deleteLocalRef(env, r.l);
        return text;
    }

private:
    template <typename T>
    static constexpr const char* typeCode() {
        using D = std::remove_cv_t<std::decay_t<T>>;
        if constexpr (std::is_same_v<D, bool>) return "Z";
        else if constexpr (std::is_same_v<D, int>) return "I";
        else if constexpr (std::is_same_v<D, long> || std::is_same_v<D, long long>) return "J";
        else if constexpr (std::is_same_v<D, float>) return "F";
        else if constexpr (std::is_same_v<D, double>) return "D";
        else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                           std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
            return "Ljava/lang/String;";
        else static_assert(sizeof(T) == 0, "no Java type for this argument");
    }

    static jvalue toJValue(JNIEnv*, bool v, jobject&) { jvalue j; j.z = v ? JNI_TRUE : JNI_FALSE; return j; }
    static jvalue toJValue(JNIEnv*, int v, jobject&) { jvalue j; j.i = v; return j; }
    static jvalue toJValue(JNIEnv*, long v, jobject&) { jvalue j; j.j = v; return j; }
    static jvalue toJValue(JNIEnv*, long long v, jobject&) { jvalue j; j.j = static_cast<jlong>(v); return j; }
    static jvalue toJValue(JNIEnv*, float v, jobject&) { jvalue j; j.f = v; return j; }
    static jvalue toJValue(JNIEnv*, double v, jobject&) { jvalue j; j.d = v; return j; }
    static jvalue toJValue(JNIEnv* env, std::string_view v, jobject& local) {
        jvalue j;
        j.l = local = newString(env, v);
        return j;
    }
    static jvalue toJValue(JNIEnv* env, const std::string& v, jobject& local) {
        return toJValue(env, std::string_view(v), local);
    }
    static jvalue toJValue(JNIEnv* env, const char* v, jobject& local) {
        jvalue j;
        j.l = local = v ? newString(env, v) : nullptr;
        return j;
    }

    // Checks the signature against the arguments' types and the result kind,
    // then looks the method up.
    static bool prepare(JniMethodInfo& info, char resultKind, const char* className, const char* methodName,
                        const char* signature, const std::string& argumentTypes);
    // Makes the A-form call, deletes the argument strings and the class
    // reference, clears an exception. False when Java threw.
    static bool finish(JniMethodInfo& info, char resultKind, const char* className, const char* methodName,
                       const jvalue* values, jobject* locals, size_t count, jvalue& result);

    template <typename... Args>
    static bool callWithEnv(char kind, const char* className, const char* methodName, const char* signature,
                            jvalue& result, JNIEnv** envOut, const Args&... args) {
        std::string types;
        ((types += typeCode<Args>()), ...);
        JniMethodInfo info;
        if (!prepare(info, kind, className, methodName, signature, types)) return false;
        if (envOut) *envOut = info.env;
        jvalue values[sizeof...(Args) + 1] = {};
        jobject locals[sizeof...(Args) + 1] = {};
        size_t i = 0;
        ((values[i] = toJValue(info.env, args, locals[i]), ++i), ...);
        (void)i;
        return finish(info, kind, className, methodName, values, locals, sizeof...(Args), result);
    }
};

}  // namespace engine
