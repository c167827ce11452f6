#pragma once
// Fixture of the tests against the JDK's VM: each test runs on the thread
// that started the VM (the engine thread), inside a JNI local frame of 16
// references, with the scripted Java side reset and a fresh director. When
// the test ends no Java exception may be pending and the VM must have
// printed nothing: a local reference the bridge leaks makes the frame
// outgrow its capacity, which the VM's JNI checking reports.

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>

#include "jvm/EmbeddedJvm.h"
#include "jvm/JavaSide.h"
#include "support/DirectorHarness.h"

namespace jvmtest {

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the engine: the closures queued by natives run now.
    void runFrame() { director.step(); }
    // Fails the test when a Java exception is pending, and clears it.
    void expectNoPendingException(const std::string& after);

    EmbeddedJvm* jvm = nullptr;
    JNIEnv* env = nullptr;
    std::unique_ptr<JavaSide> java;
    testsupport::DirectorHarness director;

private:
    bool framePushed_ = false;
};

}  // namespace jvmtest
