// The native methods of the SDK class "com/android/client/Vanta". They run
// on Java threads: each copies its arguments into a closure, queues it on
// the engine thread and returns. The closure looks its callback slot up
// when it runs, so a slot set after the native call but before the frame is
// the one called.

#include <jni.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/VantaSDK.h"
#include "foundation/VantaSDKNatives.h"
#include "jni/JniHelper.h"

namespace {

void postToEngine(std::function<void()> fn) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(fn));
}

// Calls a copy of the slot, so a callback that replaces or clears its own
// slot does not destroy the function it is running in.
template <typename Slot, typename... Args>
void callSlot(const Slot& slot, Args&&... args) {
    if (!slot) return;
    Slot copy = slot;
    copy(std::forward<Args>(args)...);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_android_client_Vanta_rr(JNIEnv*, jclass, jboolean success, jint rewardId) {
    bool ok = success != JNI_FALSE;
    int id = rewardId;
    postToEngine([ok, id] { callSlot(VantaSDK::onRewardAdResultCallback, ok, id); });
}

JNIEXPORT void JNICALL Java_com_android_client_Vanta_sns(JNIEnv*, jclass, jint type, jboolean success, jint extra) {
    int t = type;
    bool ok = success != JNI_FALSE;
    int x = extra;
    postToEngine([t, ok, x] {
        if (t == 1) callSlot(VantaSDK::onLoginCallback, ok);
        callSlot(VantaSDK::onSNSCallback, t, ok, x);
    });
}

JNIEXPORT void JNICALL Java_com_android_client_Vanta_aws(JNIEnv* env, jclass, jint kind, jstring placement) {
    int k = kind;
    std::string text = engine::JniHelper::jstring2string(env, placement);
    postToEngine([k, text] { callSlot(VantaSDK::onAdshowdCallback, k, text); });
}

JNIEXPORT void JNICALL Java_com_android_client_Vanta_awd(JNIEnv* env, jclass, jint kind, jstring placement) {
    int k = kind;
    std::string text = engine::JniHelper::jstring2string(env, placement);
    postToEngine([k, text] { callSlot(VantaSDK::onAdClosedCallback, k, text); });
}

// Natives of the class the game does not listen to: they accept their
// arguments and do nothing.
JNIEXPORT void JNICALL Java_com_android_client_Vanta_lb(JNIEnv*, jclass, jint, jint, jstring, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_sr(JNIEnv*, jclass, jint, jint, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_url(JNIEnv*, jclass, jint, jint, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_awc(JNIEnv*, jclass, jint, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_lar(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_pe(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_ps(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_nd(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_hal(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_gr(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_android_client_Vanta_pv(JNIEnv*, jclass) {}

}  // extern "C"
