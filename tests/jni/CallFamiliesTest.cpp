/*
 * Drives the static call functions of JNIEnv against an in-process Java side that records calls
 * and faults. The fixture installs that side, defines one class and keeps a local reference to it,
 * so a test starts with one live local reference and must end with just that one. Tests register a
 * method with a fixed answer, call it by id, then compare the result and the recorded arguments.
 * Wrong use is expected to give a neutral result and a recorded fault, not a crash. Further tests
 * cover the life of method ids, reference counts and the env that belongs to each thread.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <thread>

#include "jni/InProcessJava.h"
#include "jni/JniHelper.h"

using engine::InProcessJava;
using engine::JavaCall;
using engine::JavaValue;
using engine::JniHelper;

namespace {

const char* const kClass = "com/example/Sdk";

// Calls through the V form. (The C++ member functions of JNIEnv forward to
// the V forms too; the plain forms are reached through the function table,
// as C code does.)
template <typename R>
R callV(R (JNIEnv::*fn)(jclass, jmethodID, va_list), JNIEnv* env, jclass cls, jmethodID id, ...) {
    // Packs the trailing arguments into the va_list that the V form takes. As with any C varargs,
    // small integers travel as int and float as double, so the receiver depends on the signature
    // to read them back.
    va_list ap;
    va_start(ap, id);
    R r = (env->*fn)(cls, id, ap);
    va_end(ap);
    return r;
}

// Separate from callV because a void result cannot be stored in a variable and returned.
void callVoidV(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list ap;
    va_start(ap, id);
    env->CallStaticVoidMethodV(cls, id, ap);
    va_end(ap);
}

class CallFamiliesTest : public ::testing::Test {
protected:
    // The order matters: the helper finds its env through the installed VM, and FindClass succeeds
    // only for a class that has been defined.
    void SetUp() override {
        java.install();
        e = JniHelper::getEnv();
        java.defineClass(kClass);
        cls = e->FindClass(kClass);
    }
    // Once the class handle is gone the count must be zero, so a test that keeps a local reference
    // of its own fails here.
    void TearDown() override {
        e->DeleteLocalRef(cls);
        EXPECT_EQ(java.liveLocalReferences(), 0u);
    }
    // Registers `name` with the signature and the answer, returns its id.
    jmethodID define(const char* name, const char* sig, JavaValue answer) {
        // The method has to be registered before the lookup, which otherwise gives a null id and
        // leaves an exception pending.
        java.answer(kClass, name, sig, answer);
        return e->GetStaticMethodID(cls, name, sig);
    }

    InProcessJava java;
    JNIEnv* e = nullptr;
    jclass cls = nullptr;
};

// Every static call family in its plain, V and A forms gets the answer back
// and hands the Java method the arguments (one of each kind plus a string).
TEST_F(CallFamiliesTest, EveryFamilyInEveryForm) {
    // Nine parameters. The array, the ARGS macro and the expected list below must keep this same
    // order and these types.
    const char* argsSig = "ZBCSIJFDLjava/lang/String;";
    jstring text = JniHelper::newString(e, "t\xC3\xA9");
    // A jvalue is a union without a type tag, so each entry must be set through the member that
    // matches its letter in the signature.
    jvalue a[9];
    a[0].z = JNI_TRUE;
    a[1].b = -2;
    a[2].c = 0x263A;
    a[3].s = -300;
    a[4].i = 70000;
    // Needs more than 32 bits: cut to an int, minus 2 to the 40th would become 0 and the
    // comparison would fail.
    a[5].j = -(jlong{1} << 40);
    a[6].f = 1.5f;
    a[7].d = -0.25;
    a[8].l = text;
    // Byte, char and short are recorded as plain ints, so -2, 0x263A and -300 are compared as int
    // values.
    const std::vector<JavaValue> expectedArgs{true,  -2,    0x263A, -300,        70000, int64_t{-(int64_t{1} << 40)},
                                              1.5f,  -0.25, "t\xC3\xA9"};

    struct Family {
        char letter;
        JavaValue answer;
        // Calls plain, V and A forms and gives each result as a JavaValue.
        std::function<std::vector<JavaValue>(JNIEnv*, jclass, jmethodID, const jvalue*)> call;
    };
// Reads the local array a for the plain and V forms, so those get the same values that the A form
// takes through its pointer.
#define ARGS a[0].z, a[1].b, a[2].c, a[3].s, a[4].i, a[5].j, a[6].f, a[7].d, a[8].l
// A macro because the family name is pasted into three function names. The braced list is
// evaluated from left to right, so the calls are made in the order plain, V, A.
#define NUMERIC(Name, conv)                                                                           \
    [&](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {                                        \
        return std::vector<JavaValue>{conv(env->functions->CallStatic##Name##Method(env, c, m, ARGS)), \
                                      conv(callV(&JNIEnv::CallStatic##Name##MethodV, env, c, m, ARGS)), \
                                      conv(env->CallStatic##Name##MethodA(c, m, v))};                 \
    }
    // These converters turn the different JNI result types into JavaValue, so one loop can compare
    // every family.
    auto asBool = [](jboolean b) { return JavaValue(b == JNI_TRUE); };
    auto asInt = [](auto x) { return JavaValue(static_cast<int32_t>(x)); };
    auto asLong = [](jlong x) { return JavaValue(static_cast<int64_t>(x)); };
    auto asFloat = [](jfloat x) { return JavaValue(x); };
    auto asDouble = [](jdouble x) { return JavaValue(x); };
    // Each object call returns a new local reference. It is deleted after the text is copied, or
    // the three results would fail the count in TearDown.
    auto asText = [&](jobject o) {
        JavaValue v(JniHelper::jstring2string(e, static_cast<jstring>(o)));
        e->DeleteLocalRef(o);
        return v;
    };
    // The void family has no result to convert and returns three default values, which equal its
    // default answer, so the loop needs no special case.
    Family families[] = {
        {'Z', true, NUMERIC(Boolean, asBool)},
        {'B', -7, NUMERIC(Byte, asInt)},
        {'C', 0x4E2D, NUMERIC(Char, asInt)},
        {'S', -12345, NUMERIC(Short, asInt)},
        {'I', 123456789, NUMERIC(Int, asInt)},
        {'J', int64_t{1} << 50, NUMERIC(Long, asLong)},
        {'F', 0.75f, NUMERIC(Float, asFloat)},
        {'D', 1e300, NUMERIC(Double, asDouble)},
        {'L', "\xE2\x9C\x93 done", NUMERIC(Object, asText)},
        {'V', JavaValue(),
         [&](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
             env->functions->CallStaticVoidMethod(env, c, m, ARGS);
             callVoidV(env, c, m, ARGS);
             env->CallStaticVoidMethodA(c, m, v);
             return std::vector<JavaValue>(3);
         }},
    };
#undef NUMERIC
#undef ARGS
    for (const auto& f : families) {
        // For the letter Z this gives the method mZ with the signature
        // (ZBCSIJFDLjava/lang/String;)Z; only the object family needs a full class name as its
        // return type.
        std::string name = std::string("m") + f.letter;
        std::string ret = f.letter == 'L' ? "Ljava/lang/String;" : std::string(1, f.letter);
        std::string sig = std::string("(") + argsSig + ")" + ret;
        jmethodID id = define(name.c_str(), sig.c_str(), f.answer);
        ASSERT_NE(id, nullptr) << sig;
        // Drops the calls of the previous family, so that exactly three remain to be counted.
        java.clearCalls();
        auto results = f.call(e, cls, id, a);
        for (const auto& r : results) EXPECT_EQ(r, f.answer) << f.letter;
        auto calls = java.calls();
        ASSERT_EQ(calls.size(), 3u) << f.letter;
        for (const auto& c : calls) EXPECT_EQ(c.args, expectedArgs) << f.letter;
    }
    e->DeleteLocalRef(text);
    EXPECT_TRUE(java.faults().empty());
}

TEST_F(CallFamiliesTest, MisuseIsAFaultNotACrash) {
    jmethodID intId = define("count", "()I", 5);
    jmethodID voidId = define("quit", "()V", JavaValue());
    jmethodID strId = define("name", "(Ljava/lang/String;)Ljava/lang/String;", "x");
    // The signature promises a boolean but the answer is the int 3. Registering it succeeds; the
    // mismatch shows only when the method is called.
    jmethodID badAnswer = define("wrong", "()Z", 3);
    java.defineClass("com/example/Other");
    jclass other = e->FindClass("com/example/Other");
    // The fault is matched as a part of the recorded message. Names in it end in V even for plain
    // calls, since the C++ member functions forward to that form.
    struct Case {
        const char* name;
        std::function<void()> misuse;
        const char* fault;
    } cases[] = {
        {"family does not match the result", [&] { EXPECT_EQ(e->CallStaticBooleanMethod(cls, intId), JNI_FALSE); },
         "CallStaticBooleanMethodV on com/example/Sdk.count()I, which returns int"},
        {"object family on a void method", [&] { EXPECT_EQ(e->CallStaticObjectMethod(cls, voidId), nullptr); },
         "which returns void"},
        {"method id of another class", [&] { EXPECT_EQ(e->CallStaticIntMethod(other, intId), 0); },
         "class handle does not belong to com/example/Sdk.count"},
        {"null argument array", [&] { EXPECT_EQ(e->CallStaticObjectMethodA(cls, strId, nullptr), nullptr); },
         "null argument array"},
        {"made-up method id",
         [&] { EXPECT_EQ(e->CallStaticIntMethod(cls, reinterpret_cast<jmethodID>(uintptr_t{0x77})), 0); },
         "unknown method id"},
        {"answer of the wrong type", [&] { EXPECT_EQ(e->CallStaticBooleanMethod(cls, badAnswer), JNI_FALSE); },
         "the answer 3 of com/example/Sdk.wrong()Z does not fit"},
        {"double delete",
         [&] {
             jobject s = JniHelper::newString(e, "x");
             e->DeleteLocalRef(s);
             e->DeleteLocalRef(s);
         },
         "DeleteLocalRef of an unknown or already deleted reference"},
        {"stale string", [&] {
             // The handle keeps its old value after the delete, so the call receives a reference
             // that is no longer known and must answer 0.
             jstring s = JniHelper::newString(e, "x");
             e->DeleteLocalRef(s);
             EXPECT_EQ(e->GetStringLength(s), 0);
         },
         "unknown or deleted reference"},
        {"release of foreign characters",
         [&] {
             jstring s = JniHelper::newString(e, "x");
             e->ReleaseStringUTFChars(s, "not ours");
             // The refused release leaves the string itself alive, so its reference still has to
             // be deleted for TearDown.
             e->DeleteLocalRef(s);
         },
         "ReleaseStringUTFChars of characters this side did not hand out"},
        {"call with an exception pending",
         [&] {
             // The failed lookup serves only to leave an exception pending for the call that
             // follows.
             e->FindClass("com/example/Missing");
             e->CallStaticIntMethod(cls, intId);
         },
         "CallStaticIntMethodV called with a Java exception pending"},
        {"function not implemented", [&] { EXPECT_EQ(e->GetMethodID(cls, "x", "()V"), nullptr); },
         "GetMethodID is not implemented"},
    };
    for (const auto& c : cases) {
        // Only the first fault is compared below, so faults of the earlier case must be gone.
        java.clearFaults();
        c.misuse();
        auto faults = java.faults();
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.name << ": " << faults[0];
        // Without this, an exception left by one case would still be pending in the next, and its
        // first fault would be about that instead.
        e->ExceptionClear();
    }
    e->DeleteLocalRef(other);
}

TEST_F(CallFamiliesTest, RemovedOrReplacedMethods) {
    jmethodID old = define("count", "()I", 1);
    java.answer(kClass, "count", "()I", 2);
    EXPECT_EQ(e->CallStaticIntMethod(cls, old), 2) << "replacing keeps the id";
    // Removal ends the id for good: the old one then yields 0, and registering the same name and
    // signature again hands out a different id.
    java.removeStatic(kClass, "count", "()I");
    EXPECT_FALSE(java.hasStatic(kClass, "count", "()I"));
    EXPECT_EQ(e->GetStaticMethodID(cls, "count", "()I"), nullptr);
    // The failed lookup left an exception pending, which would be a fault of its own in the next
    // call.
    e->ExceptionClear();
    EXPECT_EQ(e->CallStaticIntMethod(cls, old), 0);
    e->ExceptionClear();
    jmethodID again = define("count", "()I", 3);
    EXPECT_NE(again, old);
    EXPECT_EQ(e->CallStaticIntMethod(cls, again), 3);
    // The parameter list is not closed, so the registration itself is refused.
    EXPECT_FALSE(java.defineStatic(kClass, "bad", "(I", nullptr));
}

TEST_F(CallFamiliesTest, ReferencesAreCounted) {
    EXPECT_EQ(java.liveLocalReferences(), 1u);  // the fixture's class handle
    jstring s = JniHelper::newString(e, "x");
    jobject global = e->NewGlobalRef(s);
    jobject local2 = e->NewLocalRef(s);
    // The class handle, s and local2. The global reference is counted apart.
    EXPECT_EQ(java.liveLocalReferences(), 3u);
    EXPECT_EQ(java.liveGlobalReferences(), 1u);
    EXPECT_TRUE(e->IsSameObject(s, global));
    EXPECT_TRUE(e->IsSameObject(s, local2));
    EXPECT_EQ(e->GetObjectRefType(global), JNIGlobalRefType);
    EXPECT_EQ(e->GetObjectRefType(s), JNILocalRefType);
    e->DeleteLocalRef(s);
    e->DeleteLocalRef(local2);
    // Both local references are gone here, so the global one alone keeps the string readable.
    EXPECT_EQ(JniHelper::jstring2string(e, static_cast<jstring>(global)), "x") << "the object lives on";
    e->DeleteGlobalRef(global);
    EXPECT_EQ(java.liveGlobalReferences(), 0u);
    EXPECT_TRUE(java.faults().empty());
}

TEST_F(CallFamiliesTest, SecondThreadAttachesAndGetsItsOwnEnv) {
    java.defineStatic(kClass, "where", "(Ljava/lang/String;)V", [](const JavaCall&) { return JavaValue(); });
    JavaVM* vm = java.javaVM();
    JNIEnv* mainEnv = e;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_EDETACHED);
        // A failed ASSERT leaves only this lambda, not the test, so the main thread still joins
        // the worker.
        ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        EXPECT_NE(env, mainEnv);
        JavaVM* fromEnv = nullptr;
        env->GetJavaVM(&fromEnv);
        EXPECT_EQ(fromEnv, vm);
        jstring s = java.newString(env, "from the worker");
        const char* chars = env->GetStringUTFChars(s, nullptr);
        EXPECT_STREQ(chars, "from the worker");
        env->ReleaseStringUTFChars(s, chars);
        // Kept on purpose, so that the detach below has a reference to free.
        jobject leaked = env->NewLocalRef(s);
        (void)leaked;
        env->DeleteLocalRef(s);
        // The fixture's class handle and the extra reference; after the detach only the class
        // handle is left.
        EXPECT_EQ(java.liveLocalReferences(), 2u);
        // Detaching frees what the thread still holds.
        EXPECT_EQ(vm->DetachCurrentThread(), JNI_OK);
        EXPECT_EQ(java.liveLocalReferences(), 1u);
        // The helper attaches a thread by itself and detaches it at thread end.
        EXPECT_TRUE(JniHelper::callStaticVoidMethod(kClass, "where", "(Ljava/lang/String;)V", "helper"));
    });
    worker.join();
    EXPECT_EQ(java.callsTo("where").size(), 1u);

    // An env is tied to its thread. Using the main one here must be noted as a fault even though
    // that env is still valid on its own thread.
    std::thread wrongThread([&] { mainEnv->ExceptionCheck(); });
    wrongThread.join();
    ASSERT_EQ(java.faults().size(), 1u);
    EXPECT_NE(java.faults()[0].find("env used on another thread"), std::string::npos);
}

}  // namespace
