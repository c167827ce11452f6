#pragma once
// The native methods of the SDK class "com/android/client/Vanta", as the
// Java side calls them (declared here for the desktop's scripted Java side
// and for tests; on the phone the VM finds them by name).

#include <jni.h>

extern "C" {

// Results the game listens to: queued to the engine thread.
JNIEXPORT void JNICALL Java_com_android_client_Vanta_rr(JNIEnv* env, jclass cls, jboolean success, jint rewardId);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_sns(JNIEnv* env, jclass cls, jint type, jboolean success,
                                                         jint extra);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_aws(JNIEnv* env, jclass cls, jint kind, jstring placement);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_awd(JNIEnv* env, jclass cls, jint kind, jstring placement);

// Natives that accept their arguments and do nothing.
JNIEXPORT void JNICALL Java_com_android_client_Vanta_lb(JNIEnv* env, jclass cls, jint a, jint b, jstring c, jstring d);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_sr(JNIEnv* env, jclass cls, jint a, jint b, jstring c);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_url(JNIEnv* env, jclass cls, jint a, jint b, jstring c);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_awc(JNIEnv* env, jclass cls, jint a, jstring b);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_lar(JNIEnv* env, jclass cls, jstring a);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_pe(JNIEnv* env, jclass cls, jstring a);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_ps(JNIEnv* env, jclass cls, jstring a);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_nd(JNIEnv* env, jclass cls, jstring a);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_hal(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_gr(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_android_client_Vanta_pv(JNIEnv* env, jclass cls);

}  // extern "C"
