/*
 * Exercises JniHelper together with the in-process Java side that stands in for a real VM. Tests
 * register static methods on a class, call them through the helper or the raw env, and read back
 * the results, recorded calls, faults and log text. After each test the fixture demands that no
 * local reference is live and no string characters are still held, which makes every test a leak
 * check too. The helper is expected to clear Java exceptions itself, while raw env calls leave
 * them pending for the caller. The last tests check that records stay bounded and that a detached
 * thread's state is dropped.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <thread>

#include "jni/InProcessJava.h"
#include "jni/JniHelper.h"
#include "support/LogCapture.h"

using engine::InProcessJava;
using engine::JavaCall;
using engine::JavaValue;
using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

const char* const kClass = "com/example/Sdk";

class InProcessJavaTest : public ::testing::Test {
protected:
    void SetUp() override { java.install(); }
    // Runs after the body of each test, so anything taken through the raw env must have been given
    // back by then.
    void TearDown() override {
        EXPECT_EQ(java.liveLocalReferences(), 0u) << "local references leaked";
        EXPECT_EQ(java.pinnedStrings(), 0u) << "string characters not released";
    }
    // Asks the helper on every use instead of storing the pointer, because an env belongs to one
    // thread and the installed VM can change within a test.
    JNIEnv* env() { return JniHelper::getEnv(); }
    bool pending() { return env()->ExceptionCheck() == JNI_TRUE; }

    InProcessJava java;
};

TEST_F(InProcessJavaTest, StaticMethodLookup) {
    java.answer(kClass, "hasFull", "(Ljava/lang/String;)Z", true);
    java.defineClass("com/example/Empty");
    struct Case {
        const char* name;
        const char* cls;
        const char* method;
        const char* sig;
        bool found;
    } cases[] = {
        {"registered", kClass, "hasFull", "(Ljava/lang/String;)Z", true},
        {"wrong name", kClass, "hasFullAd", "(Ljava/lang/String;)Z", false},
        {"wrong signature", kClass, "hasFull", "(Ljava/lang/String;)I", false},
        {"wrong parameter", kClass, "hasFull", "(I)Z", false},
        {"missing class", "com/example/Missing", "hasFull", "(Ljava/lang/String;)Z", false},
        {"dotted class name", "com.example.Sdk", "hasFull", "(Ljava/lang/String;)Z", false},
        {"class without methods", "com/example/Empty", "hasFull", "(Ljava/lang/String;)Z", false},
    };
    for (const auto& c : cases) {
        JniMethodInfo info;
        EXPECT_EQ(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.sig), c.found) << c.name;
        EXPECT_FALSE(pending()) << c.name << ": the exception of a failed lookup is cleared";
        // On success the caller owns classID and must delete it; a failed lookup must leave no
        // reference behind, as the count after this block checks.
        if (c.found) {
            EXPECT_EQ(info.env, env());
            EXPECT_NE(info.classID, nullptr);
            EXPECT_NE(info.methodID, nullptr);
            EXPECT_EQ(java.liveLocalReferences(), 1u) << "the class reference belongs to the caller";
            env()->DeleteLocalRef(info.classID);
        }
        EXPECT_EQ(java.liveLocalReferences(), 0u) << c.name;
    }
    // Looking a method up must not run it, and a failed lookup is an ordinary Java error rather
    // than a fault.
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(java.faults().empty());
}

TEST_F(InProcessJavaTest, RawLookupFailuresRaiseJavaErrors) {
    JNIEnv* e = env();
    EXPECT_EQ(e->FindClass("com/example/Missing"), nullptr);
    EXPECT_TRUE(pending());
    // ExceptionOccurred hands out a local reference and leaves the exception pending, so both the
    // delete and the clear are needed.
    jthrowable t = e->ExceptionOccurred();
    EXPECT_NE(t, nullptr);
    e->DeleteLocalRef(t);
    e->ExceptionClear();

    java.defineClass(kClass);
    jclass cls = e->FindClass(kClass);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(e->GetStaticMethodID(cls, "nothing", "()V"), nullptr);
    EXPECT_TRUE(pending());
    // Unlike the helper, the raw env leaves the exception for its caller, so it is cleared before
    // going on.
    e->ExceptionClear();
    e->DeleteLocalRef(cls);
    EXPECT_TRUE(java.faults().empty());
}

TEST_F(InProcessJavaTest, HelperCallsEveryResultKind) {
    java.defineStatic(kClass, "track", "(Ljava/lang/String;Ljava/lang/String;)V",
                      [](const JavaCall&) { return JavaValue(); });
    java.answer(kClass, "has", "(Ljava/lang/String;)Z", true);
    java.answer(kClass, "count", "(Ljava/lang/String;I)I", 42);
    java.answer(kClass, "big", "(J)J", int64_t{1} << 40);
    java.answer(kClass, "ratio", "(D)D", 2.5);
    java.answer(kClass, "name", "(I)Ljava/lang/String;", "caf\xC3\xA9");
    java.answer(kClass, "push", "(Ljava/lang/String;IIZLjava/lang/String;)V", JavaValue());

    // The arguments mix std::string, literals and, further down, std::string_view; each is passed
    // as a Java string.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kClass, "track", "(Ljava/lang/String;Ljava/lang/String;)V",
                                                std::string("clickStart"), "default,default"));
    EXPECT_EQ(JniHelper::callStaticBooleanMethod(kClass, "has", "(Ljava/lang/String;)Z", "passlevel"), true);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kClass, "count", "(Ljava/lang/String;I)I", "k", 7), 42);
    // The braces fix the type at 64 bits, because the helper matches argument types against the
    // signature and a plain -3 would count as an int.
    EXPECT_EQ(JniHelper::callStaticLongMethod(kClass, "big", "(J)J", int64_t{-3}), int64_t{1} << 40);
    EXPECT_EQ(JniHelper::callStaticDoubleMethod(kClass, "ratio", "(D)D", 0.5), 2.5);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kClass, "name", "(I)Ljava/lang/String;", 9), "caf\xC3\xA9");
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kClass, "push", "(Ljava/lang/String;IIZLjava/lang/String;)V",
                                                "t", 1, 2, true, std::string_view("x")));

    auto calls = java.calls();
    // One record for each helper call above, in call order, so the indexes below follow that
    // order.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{"clickStart", "default,default"}));
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{"passlevel"}));
    EXPECT_EQ(calls[2].args, (std::vector<JavaValue>{"k", 7}));
    EXPECT_EQ(calls[3].args, (std::vector<JavaValue>{int64_t{-3}}));
    EXPECT_EQ(calls[4].args, (std::vector<JavaValue>{0.5}));
    EXPECT_EQ(calls[5].args, (std::vector<JavaValue>{9}));
    EXPECT_EQ(calls[6].args, (std::vector<JavaValue>{"t", 1, 2, true, "x"}));
    EXPECT_EQ(calls[6].toString(),
              "com/example/Sdk.push(Ljava/lang/String;IIZLjava/lang/String;)V(\"t\", 1, 2, true, \"x\")");
    EXPECT_TRUE(java.faults().empty());
}

TEST_F(InProcessJavaTest, HelperGivesNothingForMissingMethodsAndWithoutVM) {
    // Nothing is registered yet. False from the boolean helper means that there was no result, not
    // that Java answered false.
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kClass, "onQuit", "()V"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kClass, "has", "()Z"));
    EXPECT_FALSE(JniHelper::callStaticStringMethod(kClass, "me", "()Ljava/lang/String;"));

    java.answer(kClass, "has", "()Z", true);
    // Without a VM the helper has no env and gives no result, although the method stays
    // registered. Installing again is enough to make the same call work.
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kClass, "has", "()Z"));
    java.install();
    EXPECT_EQ(JniHelper::callStaticBooleanMethod(kClass, "has", "()Z"), true);
}

TEST_F(InProcessJavaTest, HelperRefusesArgumentsThatDoNotMatchTheSignature) {
    testsupport::LogCapture log;
    java.answer(kClass, "count", "(J)I", 1);
    java.answer(kClass, "text", "()Ljava/lang/Object;", "x");
    // An int where the method takes a long would be read as garbage through varargs.
    EXPECT_FALSE(JniHelper::callStaticIntMethod(kClass, "count", "(J)I", 5));
    // The signature given does not return an int.
    EXPECT_FALSE(JniHelper::callStaticIntMethod(kClass, "count", "(J)J", int64_t{5}));
    // The string helper wants String itself as the return type; Object is refused even though this
    // method would answer with text.
    EXPECT_FALSE(JniHelper::callStaticStringMethod(kClass, "text", "()Ljava/lang/Object;"));
    EXPECT_FALSE(JniHelper::callStaticIntMethod(kClass, "count", "not a signature"));
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(log.contains("signature (J)I does not match the call (I)"));
    // The same value as a 64-bit integer fits the signature and goes through.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kClass, "count", "(J)I", int64_t{5}), 1);
}

TEST_F(InProcessJavaTest, JavaExceptionsAreClearedAndGiveNothing) {
    testsupport::LogCapture log;
    java.answer(kClass, "boom", "()I", JavaValue::exception("java/lang/IllegalStateException", "no ads"));
    // A C++ exception from a registered function must not travel through the JNI call. It ends as
    // a failed call plus a recorded fault.
    java.defineStatic(kClass, "cxx", "()Ljava/lang/String;",
                      [](const JavaCall&) -> JavaValue { throw std::runtime_error("scripting error"); });
    EXPECT_FALSE(JniHelper::callStaticIntMethod(kClass, "boom", "()I"));
    EXPECT_FALSE(pending());
    EXPECT_TRUE(log.contains("com/example/Sdk.boom threw"));
    EXPECT_TRUE(log.contains("java/lang/IllegalStateException: no ads"));
    EXPECT_FALSE(JniHelper::callStaticStringMethod(kClass, "cxx", "()Ljava/lang/String;"));
    EXPECT_FALSE(pending());
    // Only the C++ exception counts as a fault; the Java exception from boom is a regular outcome
    // and adds none.
    ASSERT_EQ(java.faults().size(), 1u);
    EXPECT_NE(java.faults()[0].find("threw a C++ exception"), std::string::npos);
}

TEST_F(InProcessJavaTest, NullStringAnswerGivesEmptyText) {
    java.answer(kClass, "me", "()Ljava/lang/String;", JavaValue::null());
    // A null string counts as a result with empty text, which differs from the missing method
    // above, where the helper gives nothing.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kClass, "me", "()Ljava/lang/String;"), "");
}

TEST_F(InProcessJavaTest, StringsKeepNonAsciiText) {
    java.defineStatic(kClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                      [](const JavaCall& c) { return c.args[0]; });
    // Covers empty text, two- and three-byte characters, one beyond the 16-bit range, and a zero
    // byte inside. The last needs its length of 11 (4 + 1 + 6), or the text would stop after
    // "zero".
    const std::string texts[] = {"", "plain", "caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                 "smile \xF0\x9F\x98\x80 end", std::string("zero\0inside", 11)};
    for (const auto& text : texts) {
        EXPECT_EQ(JniHelper::callStaticStringMethod(kClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;", text),
                  text);
    }
    // The byte FF cannot occur in UTF-8, so it arrives as the replacement character U+FFFD, whose
    // encoding is EF BF BD.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                                "bad \xFF byte"),
              "bad \xEF\xBF\xBD byte");
}

TEST_F(InProcessJavaTest, ModifiedUtf8ThroughTheRawStringFunctions) {
    JNIEnv* e = env();
    jstring s = JniHelper::newString(e, "a\xF0\x9F\x98\x80");
    // Length counts UTF-16 units: one for the a and a surrogate pair for the emoji, so 3. In
    // modified UTF-8 each surrogate takes three bytes, so the byte length is 1 + 3 + 3 = 7.
    EXPECT_EQ(e->GetStringLength(s), 3);
    EXPECT_EQ(e->GetStringUTFLength(s), 7);
    const char* utf = e->GetStringUTFChars(s, nullptr);
    EXPECT_STREQ(utf, "a\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(java.pinnedStrings(), 1u);
    // Copied because the characters may not be used after the release below.
    std::string modified = utf;
    e->ReleaseStringUTFChars(s, utf);

    jstring back = e->NewStringUTF(modified.c_str());
    EXPECT_EQ(JniHelper::jstring2string(e, back), "a\xF0\x9F\x98\x80");

    char region[16] = {};
    // Start and length are in UTF-16 units, not bytes. Skipping one unit and taking two yields the
    // surrogate pair, six bytes plus the terminating zero in the buffer.
    e->GetStringUTFRegion(s, 1, 2, region);
    EXPECT_STREQ(region, "\xED\xA0\xBD\xED\xB8\x80");
    // Units 2 to 6 are asked for, but the string has only 3.
    e->GetStringUTFRegion(s, 2, 5, region);
    EXPECT_TRUE(pending()) << "a region beyond the string throws";
    e->ExceptionClear();
    e->DeleteLocalRef(s);
    e->DeleteLocalRef(back);
}

}  // namespace

// A long run keeps only the latest calls and faults, not every one since the start.
TEST_F(InProcessJavaTest, KeepsTheLastTenThousandCallsAndFaults) {
    java.defineStatic(kClass, "tick", "(I)V", [](const JavaCall&) { return JavaValue(); });
    JNIEnv* e = env();
    jclass cls = e->FindClass(kClass);
    jmethodID tick = e->GetStaticMethodID(cls, "tick", "(I)V");
    ASSERT_NE(tick, nullptr);
    constexpr jint kCalls = 1000000;
    // Each call carries its own number, so the arguments that remain show which calls were
    // dropped: 990000 is the oldest kept and 999999 the newest.
    for (jint i = 0; i < kCalls; ++i) e->CallStaticVoidMethod(cls, tick, i);
    const auto calls = java.calls();
    ASSERT_EQ(calls.size(), InProcessJava::kKeptEntries);
    EXPECT_EQ(InProcessJava::kKeptEntries, 10000u);
    EXPECT_EQ(calls.front().args.at(0).asInt(), kCalls - 10000);
    EXPECT_EQ(calls.back().args.at(0).asInt(), kCalls - 1);
    // The search by name sees only the kept entries, not the full million.
    EXPECT_EQ(java.callsTo("tick").size(), 10000u);

    testsupport::LogCapture log;
    // The id is a made-up number that no lookup returned, so these calls add faults. There are
    // 10005 of them, five above the limit, and 10000 must remain.
    for (int i = 0; i < 10005; ++i) e->CallStaticVoidMethod(cls, reinterpret_cast<jmethodID>(uintptr_t(8)), i);
    e->ExceptionClear();
    const auto faults = java.faults();
    ASSERT_EQ(faults.size(), 10000u);
    EXPECT_NE(faults.back().find("unknown method id"), std::string::npos);
    java.clearFaults();
    e->DeleteLocalRef(cls);
}

// A thread's state goes when it detaches: threads that come and go leave nothing behind, and
// an env kept past its thread's detach is still told apart.
TEST_F(InProcessJavaTest, DetachedThreadsLeaveNothingBehind) {
    java.defineStatic(kClass, "where", "(Ljava/lang/String;)V", [](const JavaCall&) { return JavaValue(); });
    env();  // this thread is attached
    for (int i = 0; i < 200; ++i) {
        // Each thread is joined before the next one starts, so 200 attach and detach in turn. The
        // helper does both for them.
        std::thread([&] {
            EXPECT_TRUE(JniHelper::callStaticVoidMethod(kClass, "where", "(Ljava/lang/String;)V", "worker"));
        }).join();
    }
    EXPECT_EQ(java.callsTo("where").size(), 200u);
    // Only the main thread is left, which is why it was attached before the loop.
    EXPECT_EQ(java.attachedThreads(), 1u);
    EXPECT_TRUE(java.faults().empty());

    JavaVM* vm = java.javaVM();
    JNIEnv* stale = nullptr;
    // The env is carried out of the thread through the captured pointer and outlives the
    // attachment it belonged to.
    std::thread([&] {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&stale), nullptr);
        vm->DetachCurrentThread();
    }).join();
    testsupport::LogCapture log;
    // Called from a third thread, the old env must still be recognised, and the fault must say
    // detached thread rather than another thread.
    std::thread([&] { stale->ExceptionCheck(); }).join();
    ASSERT_EQ(java.faults().size(), 1u);
    EXPECT_NE(java.faults()[0].find("env of a detached thread"), std::string::npos);
    java.clearFaults();
}
