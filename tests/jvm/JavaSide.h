#pragma once
// The test's hold on the scripted Java side (the Java class
// jvmtest.JavaSide and the natives' senders of com.android.client.Vanta),
// through plain JNI calls of its own that do not go through the bridge under
// test. Keys and method names are ASCII; texts Java answers are given as
// UTF-16, so that an answer can hold an unpaired surrogate. A Java exception
// in any of these calls is a test failure and is cleared.

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jvmtest {

class JavaSide {
public:
    explicit JavaSide(JNIEnv* env);
    ~JavaSide();
    JavaSide(const JavaSide&) = delete;
    JavaSide& operator=(const JavaSide&) = delete;

    // Forgets the calls, the answers and the failing methods.
    void reset();
    void answerText(const std::string& key, std::u16string_view value);
    void answerNullText(const std::string& key);
    void answerBoolean(const std::string& key, bool value);
    void answerInt(const std::string& key, int32_t value);
    void answerLong(const std::string& key, int64_t value);
    void answerDouble(const std::string& key, double value);
    // Every method of this name throws from now on (after logging its call).
    void fail(const std::string& method, const std::string& message);
    // The calls Java logged since the last take, one ASCII line each.
    std::vector<std::string> takeCalls();
    // Threads alive in the VM.
    int liveThreads();

    // Makes the SDK class call all its natives once, on this thread or on a
    // new Java thread. Gives the Java exception's text when one was thrown
    // (a native the VM could not find throws UnsatisfiedLinkError), empty
    // otherwise.
    std::string sendResults(int round, std::u16string_view placement, bool onNewThread);

private:
    jmethodID method(jclass cls, const char* name, const char* signature);
    // Calls a setter of jvmtest.JavaSide with the key and the values.
    template <typename... Values>
    void set(const char* name, const char* signature, const std::string& key, Values... values);
    jstring ascii(const std::string& text);
    jstring utf16(std::u16string_view text);
    // Clears a pending Java exception and gives its text (empty when none).
    std::string takeException();

    JNIEnv* env_;
    jclass side_ = nullptr;  // global references
    jclass sdk_ = nullptr;
};

}  // namespace jvmtest
