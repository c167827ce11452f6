/*
 * Lets the tests steer and read the Java half of the test program over JNI. The constructor looks
 * up two classes and holds them as global references; the other methods find their static Java
 * method by name on each call, run it and then take any exception it left. An exception in the
 * test's own helpers becomes a test failure, while sendResults() hands it back to the caller.
 * Local references are deleted as soon as a call is done, so long loops do not pile them up.
 */
#include "jvm/JavaSide.h"

#include <gtest/gtest.h>

namespace jvmtest {
namespace {

// Deletes the local references of one call when it goes.
class Locals {
public:
    explicit Locals(JNIEnv* env) : env_(env) {}
    ~Locals() {
        // Null entries are allowed, as a failed JNI call gives null and keep() stores it all the
        // same.
        for (jobject ref : refs_)
            if (ref) env_->DeleteLocalRef(ref);
    }
    // Gives ref back with its own type, so a new reference can be wrapped right inside an argument
    // list.
    template <typename T>
    T keep(T ref) {
        refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// FindClass gives a local reference, which is not meant to be stored; the global one stays valid
// until it is deleted. When the class is missing, the exception is left pending for the caller to
// take.
jclass globalClass(JNIEnv* env, const char* path) {
    jclass local = env->FindClass(path);
    if (!local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

JavaSide::JavaSide(JNIEnv* env) : env_(env) {
    side_ = globalClass(env, "jvmtest/JavaSide");
    // Taken before the next lookup, because FindClass must not be called while an exception is
    // pending.
    std::string thrown = takeException();
    EXPECT_TRUE(side_) << "no class jvmtest/JavaSide " << thrown;
    sdk_ = globalClass(env, "com/android/client/Vanta");
    thrown = takeException();
    EXPECT_TRUE(sdk_) << "no class com/android/client/Vanta " << thrown;
}

JavaSide::~JavaSide() {
    if (side_) env_->DeleteGlobalRef(side_);
    if (sdk_) env_->DeleteGlobalRef(sdk_);
}

// Gives null when the method is not found, after recording a test failure, so callers check the id
// before using it. A null class gives null quietly, as the constructor has already reported it.
jmethodID JavaSide::method(jclass cls, const char* name, const char* signature) {
    if (!cls) return nullptr;
    jmethodID id = env_->GetStaticMethodID(cls, name, signature);
    std::string thrown = takeException();
    EXPECT_EQ(thrown, "") << "no Java method " << name << signature;
    return id;
}

// NewStringUTF reads Java's modified UTF-8, which matches plain UTF-8 for ASCII text but not for
// emoji; other text goes through utf16().
jstring JavaSide::ascii(const std::string& text) { return env_->NewStringUTF(text.c_str()); }

// The units are passed on as they are, so even a lone surrogate such as D83D reaches Java
// unchanged.
jstring JavaSide::utf16(std::u16string_view text) {
    return env_->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string JavaSide::takeException() {
    if (!env_->ExceptionCheck()) return "";
    jthrowable thrown = env_->ExceptionOccurred();
    // Has to come before the lookups below, which are not allowed while an exception is pending.
    env_->ExceptionClear();
    // Stays when no description can be had, so an exception is still told apart from the empty
    // text that means none.
    std::string text = "(no text)";
    jclass throwable = env_->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env_->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto description = toString ? static_cast<jstring>(env_->CallObjectMethod(thrown, toString)) : nullptr;
    // The lookups or toString itself may have thrown; that second exception is dropped.
    if (env_->ExceptionCheck()) env_->ExceptionClear();
    if (description) {
        const char* chars = env_->GetStringUTFChars(description, nullptr);
        if (chars) {
            text = chars;
            env_->ReleaseStringUTFChars(description, chars);
        }
        env_->DeleteLocalRef(description);
    }
    if (throwable) env_->DeleteLocalRef(throwable);
    env_->DeleteLocalRef(thrown);
    return text;
}

void JavaSide::reset() {
    if (jmethodID id = method(side_, "reset", "()V")) env_->CallStaticVoidMethod(side_, id);
    std::string thrown = takeException();
    EXPECT_EQ(thrown, "") << "JavaSide.reset";
}

// The values travel as C varargs, where nothing converts them to the signature, so callers cast to
// the exact JNI type: a jlong for J, a jdouble for D.
template <typename... Values>
void JavaSide::set(const char* name, const char* signature, const std::string& key, Values... values) {
    Locals locals(env_);
    if (jmethodID id = method(side_, name, signature))
        env_->CallStaticVoidMethod(side_, id, locals.keep(ascii(key)), values...);
    std::string thrown = takeException();
    EXPECT_EQ(thrown, "") << "JavaSide." << name << " " << key;
}

void JavaSide::answerText(const std::string& key, std::u16string_view value) {
    Locals locals(env_);
    set("answerText", "(Ljava/lang/String;Ljava/lang/String;)V", key, locals.keep(utf16(value)));
}

// Makes the Java answer null, which is not the same as an empty text.
void JavaSide::answerNullText(const std::string& key) {
    set("answerText", "(Ljava/lang/String;Ljava/lang/String;)V", key, static_cast<jstring>(nullptr));
}

void JavaSide::answerBoolean(const std::string& key, bool value) {
    set("answerBoolean", "(Ljava/lang/String;Z)V", key, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}

void JavaSide::answerInt(const std::string& key, int32_t value) {
    set("answerInt", "(Ljava/lang/String;I)V", key, static_cast<jint>(value));
}

void JavaSide::answerLong(const std::string& key, int64_t value) {
    set("answerLong", "(Ljava/lang/String;J)V", key, static_cast<jlong>(value));
}

void JavaSide::answerDouble(const std::string& key, double value) {
    set("answerDouble", "(Ljava/lang/String;D)V", key, static_cast<jdouble>(value));
}

void JavaSide::fail(const std::string& method, const std::string& message) {
    Locals locals(env_);
    set("fail", "(Ljava/lang/String;Ljava/lang/String;)V", method, locals.keep(ascii(message)));
}

std::vector<std::string> JavaSide::takeCalls() {
    std::vector<std::string> lines;
    Locals locals(env_);
    jmethodID id = method(side_, "takeCalls", "()[Ljava/lang/String;");
    auto array = id ? locals.keep(static_cast<jobjectArray>(env_->CallStaticObjectMethod(side_, id))) : nullptr;
    std::string thrown = takeException();
    EXPECT_EQ(thrown, "") << "JavaSide.takeCalls";
    if (!array) return lines;
    const jsize count = env_->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto line = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
        const char* chars = line ? env_->GetStringUTFChars(line, nullptr) : nullptr;
        lines.emplace_back(chars ? chars : "");
        if (chars) env_->ReleaseStringUTFChars(line, chars);
        // Freed inside the loop, so a log of thousands of lines holds one element reference at a
        // time.
        if (line) env_->DeleteLocalRef(line);
    }
    return lines;
}

int JavaSide::liveThreads() {
    jmethodID id = method(side_, "liveThreads", "()I");
    // A missing method gives -1, which cannot be mistaken for a number of threads.
    const jint count = id ? env_->CallStaticIntMethod(side_, id) : -1;
    std::string thrown = takeException();
    EXPECT_EQ(thrown, "") << "JavaSide.liveThreads";
    return count;
}

// Calls the app's SDK class, not the test's helper class. Gives the text of an exception that
// reached this thread, or "" when there was none.
std::string JavaSide::sendResults(int round, std::u16string_view placement, bool onNewThread) {
    Locals locals(env_);
    const char* name = onNewThread ? "sendResultsOnNewThread" : "sendResults";
    if (jmethodID id = method(sdk_, name, "(ILjava/lang/String;)V"))
        env_->CallStaticVoidMethod(sdk_, id, static_cast<jint>(round), locals.keep(utf16(placement)));
    return takeException();
}

}  // namespace jvmtest
