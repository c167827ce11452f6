/*
 * Checks how results reported by Java natives travel to the VantaSDK callback slots. A native
 * called on a Java thread only queues its result, and the next Director frame, run by the test
 * itself, hands it to the slot. The slots are static and outlive a test, so the fixture empties
 * them and runs a frame around each one. The usual order is to fill a slot, call the native, run a
 * frame and then look at what arrived.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Director.h"
#include "foundation/VantaSDK.h"
#include "foundation/VantaSDKNatives.h"
#include "jni/InProcessJava.h"
#include "support/JavaThread.h"
#include "support/VantaSlots.h"

using engine::InProcessJava;

namespace {

const char* const kSdk = "com/android/client/Vanta";

class VantaSDKNativesTest : public ::testing::Test {
protected:
    // The slots are emptied before the frame runs, so a result still queued from an earlier test
    // meets no slot and is dropped instead of being counted here.
    void SetUp() override {
        java.install();
        java.defineClass(kSdk);
        testsupport::clearVantaSlots();
        runFrame();  // nothing left over from earlier tests
    }
    // The closures in the slots refer to locals of the test body, so they must not stay for the
    // next test. The reference and pin counts are read after the frame, when queued work has had
    // its chance to let go.
    void TearDown() override {
        runFrame();
        testsupport::clearVantaSlots();
        EXPECT_EQ(java.liveLocalReferences(), 0u);
        EXPECT_EQ(java.pinnedStrings(), 0u);
        EXPECT_TRUE(java.faults().empty());
    }
    // Runs the natives on a Java thread. The one live reference allowed afterwards is the class
    // argument, so a body that makes its own string has to delete it before returning.
    void onJavaThread(const std::function<void(JNIEnv*, jclass)>& natives) {
        testsupport::onJavaThread(java, kSdk, [&](JNIEnv* env, jclass cls) {
            natives(env, cls);
            EXPECT_EQ(java.liveLocalReferences(), 1u) << "the natives keep no reference";
        });
    }
    void runFrame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    InProcessJava java;
};

TEST_F(VantaSDKNativesTest, RewardResultReachesTheSlotSetBeforeTheFrame) {
    std::vector<std::string> seen;
    VantaSDK::onRewardAdResultCallback = [&](bool, int) { seen.push_back("old"); };
    onJavaThread([](JNIEnv* env, jclass cls) { Java_com_android_client_Vanta_rr(env, cls, JNI_TRUE, 2); });
    EXPECT_TRUE(seen.empty()) << "results wait for the engine thread";
    // The slot is replaced between the native call and the frame. Only the new closure runs, which
    // shows that the slot is looked up at delivery and not when Java reports.
    VantaSDK::onRewardAdResultCallback = [&](bool success, int id) {
        seen.push_back(std::string(success ? "success " : "fail ") + std::to_string(id));
    };
    runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"success 2"}));
    runFrame();
    EXPECT_EQ(seen.size(), 1u) << "delivered once";
}

TEST_F(VantaSDKNativesTest, ResultWithoutSlotIsDropped) {
    // The frame below uses the result up although no slot is set. A slot filled later gets
    // nothing, so results are not kept for late listeners.
    onJavaThread([](JNIEnv* env, jclass cls) { Java_com_android_client_Vanta_rr(env, cls, JNI_FALSE, 1); });
    runFrame();
    int calls = 0;
    VantaSDK::onRewardAdResultCallback = [&](bool, int) { ++calls; };
    runFrame();
    EXPECT_EQ(calls, 0);
}

TEST_F(VantaSDKNativesTest, SocialResults) {
    // Type 1 also feeds the login slot, and does so before the SNS slot. Type 2 leaves a filled
    // login slot alone.
    struct Case {
        int type;
        bool loginSlot;
        std::vector<std::string> expected;
    } cases[] = {
        {1, true, {"login 1", "sns 1 1 7"}},
        {1, false, {"sns 1 1 7"}},
        {2, true, {"sns 2 1 7"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> seen;
        // The previous case's closure refers to a vector that is gone by now. Without this reset
        // the second case, which sets no login slot, would still call it.
        VantaSDK::onLoginCallback = nullptr;
        if (c.loginSlot) VantaSDK::onLoginCallback = [&](bool ok) { seen.push_back("login " + std::to_string(ok)); };
        VantaSDK::onSNSCallback = [&](int type, bool ok, int extra) {
            seen.push_back("sns " + std::to_string(type) + " " + std::to_string(ok) + " " + std::to_string(extra));
        };
        onJavaThread([&](JNIEnv* env, jclass cls) { Java_com_android_client_Vanta_sns(env, cls, c.type, JNI_TRUE, 7); });
        runFrame();
        EXPECT_EQ(seen, c.expected) << "type " << c.type;
    }
}

TEST_F(VantaSDKNativesTest, AdShownAndClosedCopyThePlacement) {
    std::vector<std::string> seen;
    VantaSDK::onAdshowdCallback = [&](int kind, const std::string& p) { seen.push_back("shown " + std::to_string(kind) + " " + p); };
    VantaSDK::onAdClosedCallback = [&](int kind, const std::string& p) { seen.push_back("closed " + std::to_string(kind) + " " + p); };
    // Holds a two-byte and a four-byte UTF-8 character. Java keeps the latter as a surrogate pair,
    // which JNI's modified UTF-8 would write as six bytes, so the comparison also covers the
    // conversion.
    const std::string placement = "p\xC3\xA4sslevel \xF0\x9F\x98\x80";
    onJavaThread([&](JNIEnv* env, jclass cls) {
        jstring p = java.newString(env, placement);
        Java_com_android_client_Vanta_aws(env, cls, 1, p);
        Java_com_android_client_Vanta_awd(env, cls, 1, p);
        EXPECT_EQ(java.pinnedStrings(), 0u) << "the Java characters are released at once";
        env->DeleteLocalRef(p);  // the VM frees the argument after the call
        // A null placement reaches the slot as an empty text, seen below as "shown 3 " with
        // nothing after the space.
        Java_com_android_client_Vanta_aws(env, cls, 3, nullptr);
    });
    runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"shown 1 " + placement, "closed 1 " + placement, "shown 3 "}));
}

TEST_F(VantaSDKNativesTest, SlotMayReplaceItselfWhileRunning) {
    std::vector<std::string> seen;
    // The closure owns a text and uses it after replacing its own slot.
    VantaSDK::onRewardAdResultCallback = [&seen, tag = std::string("first handler, long enough to own memory")](
                                             bool, int) {
        // Assigning to the slot destroys the closure stored in it, and tag with it. The next line
        // can read tag only if the caller runs a copy of the function.
        VantaSDK::onRewardAdResultCallback = [&seen](bool, int) { seen.push_back("second"); };
        seen.push_back(tag);
    };
    onJavaThread([](JNIEnv* env, jclass cls) {
        Java_com_android_client_Vanta_rr(env, cls, JNI_TRUE, 2);
        Java_com_android_client_Vanta_rr(env, cls, JNI_TRUE, 2);
    });
    // Both results are delivered in this one frame, and the second already finds the replaced
    // slot.
    runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"first handler, long enough to own memory", "second"}));
}

TEST_F(VantaSDKNativesTest, IgnoredNativesReachNoSlot) {
    int calls = 0;
    VantaSDK::onRewardAdResultCallback = [&](bool, int) { ++calls; };
    VantaSDK::onAdshowdCallback = [&](int, const std::string&) { ++calls; };
    VantaSDK::onAdClosedCallback = [&](int, const std::string&) { ++calls; };
    VantaSDK::onSNSCallback = [&](int, bool, int) { ++calls; };
    VantaSDK::onLoginCallback = [&](bool) { ++calls; };
    // All slots are filled and share one counter, so a single delivery from any of these natives
    // would show up in the check after the frame.
    onJavaThread([&](JNIEnv* env, jclass cls) {
        jstring s = java.newString(env, "x");
        Java_com_android_client_Vanta_lb(env, cls, 1, 2, s, s);
        Java_com_android_client_Vanta_sr(env, cls, 1, 2, s);
        Java_com_android_client_Vanta_url(env, cls, 1, 2, s);
        Java_com_android_client_Vanta_awc(env, cls, 1, s);
        Java_com_android_client_Vanta_lar(env, cls, s);
        Java_com_android_client_Vanta_pe(env, cls, s);
        Java_com_android_client_Vanta_ps(env, cls, s);
        Java_com_android_client_Vanta_nd(env, cls, s);
        Java_com_android_client_Vanta_hal(env, cls);
        Java_com_android_client_Vanta_gr(env, cls);
        Java_com_android_client_Vanta_pv(env, cls);
        env->DeleteLocalRef(s);
    });
    runFrame();
    EXPECT_EQ(calls, 0);
}

}  // namespace
