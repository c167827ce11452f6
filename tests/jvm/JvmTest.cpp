/*
 * Puts each test between a clean start and a check of what it left behind. The VM's output is read
 * last, so it also covers reports caused by the teardown itself.
 */
#include "jvm/JvmTest.h"

#include "support/VantaSlots.h"

namespace jvmtest {

void JvmTest::SetUp() {
    jvm = EmbeddedJvm::instance();
    ASSERT_NE(jvm, nullptr) << "The tests against the JDK's VM cannot run: "
                            << EmbeddedJvm::startError();
    env = jvm->env();
    EXPECT_EQ(jvm->takeOutput(), "") << "the VM printed this before the test";
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    // GoogleTest runs TearDown even when an assertion above ends SetUp early, so the flag keeps it
    // from popping a frame that was not pushed.
    framePushed_ = true;
    java = std::make_unique<JavaSide>(env);
    java->reset();
    testsupport::clearVantaSlots();
}

void JvmTest::TearDown() {
    if (!jvm) return;
    // Comes before the other steps because most JNI functions must not be called while an
    // exception is pending.
    expectNoPendingException("the test");
    testsupport::clearVantaSlots();
    java.reset();
    if (framePushed_) env->PopLocalFrame(nullptr);
    EXPECT_EQ(jvm->takeOutput(), "") << "the VM's JNI checking reported a fault (above)";
}

void JvmTest::expectNoPendingException(const std::string& after) {
    if (!env->ExceptionCheck()) return;
    ADD_FAILURE() << "a Java exception is left pending after " << after << " (its stack trace follows)";
    env->ExceptionDescribe();
    env->ExceptionClear();
}

}  // namespace jvmtest
