/*
 * Checks what the other tests against the VM rely on: the JNI helper knows the VM, the VM's
 * checking reports can be read, and a native thread is attached for its calls and detached
 * afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/VantaSDK.h"
#include "jni/JniHelper.h"
#include "jvm/JvmTest.h"

namespace jvmtest {
namespace {

using JvmStart = JvmTest;

TEST_F(JvmStart, LoadingTheNativeLibraryHandsTheVmToTheJniHelper) {
    EXPECT_EQ(engine::JniHelper::getJavaVM(), jvm->vm());
    EXPECT_EQ(engine::JniHelper::getEnv(), env) << "the thread that started the VM keeps its env";
}

// Without this the other tests could pass with the checking off or its
// reports lost.
TEST_F(JvmStart, StrictJniCheckingIsOnAndItsReportsReachTheTests) {
    // The fixture's frame promises room for 16 local references, so 60 unreleased strings outgrow
    // it and provoke a report.
    for (int i = 0; i < 60; ++i) env->NewStringUTF("leaked on purpose");
    // Taking the output also empties it; otherwise TearDown would fail the test over this intended
    // report.
    const std::string output = jvm->takeOutput();
    EXPECT_NE(output.find("JNI local refs"), std::string::npos) << output;
}

TEST_F(JvmStart, ACallFromANativeThreadAttachesItAndDetachesItWhenItEnds) {
    const int threadsBefore = java->liveThreads();
    std::thread worker([] {
        VantaSDK::trackEvent("fromWorker", "attached");
        VantaSDK::trackEvent("fromWorker", "again");
    });
    // The detaching happens as the thread ends, so the threads can be counted only after the join.
    worker.join();
    EXPECT_EQ(java->takeCalls(),
              (std::vector<std::string>{R"(trackEvent("fromWorker", "attached"))", R"(trackEvent("fromWorker", "again"))"}));
    EXPECT_EQ(java->liveThreads(), threadsBefore) << "the ended thread is detached from the VM";
}

}  // namespace
}  // namespace jvmtest
