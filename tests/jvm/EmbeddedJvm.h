#pragma once
// The JDK's own Java VM inside the test program.
//
// Started once per process, on the calling thread (which stays attached and
// is the engine thread of the tests), with strict JNI checking (-Xcheck:jni)
// and the test's compiled Java classes on its class path. The app then
// starts as on a phone: starting its main activity loads the native library
// "blockpuzzle", here linked into this program, whose load hook hands the VM
// to the engine's JNI helper.
//
// Everything the VM prints (among it every warning of its JNI checking) is
// caught, echoed to standard error and kept for the tests to read.

#include <jni.h>

#include <string>

namespace jvmtest {

class EmbeddedJvm {
public:
    // The started VM; null when it could not start, with the reason in
    // startError().
    static EmbeddedJvm* instance();
    static const std::string& startError();

    JavaVM* vm() const { return vm_; }
    // The env of the thread that started the VM.
    JNIEnv* env() const { return env_; }

    // What the VM printed since the last take.
    std::string takeOutput();

private:
    EmbeddedJvm(JavaVM* vm, JNIEnv* env) : vm_(vm), env_(env) {}
    static EmbeddedJvm* start(std::string& error);

    JavaVM* vm_;
    JNIEnv* env_;
};

}  // namespace jvmtest
