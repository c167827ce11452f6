#pragma once
// Each test of this folder starts with a fresh director and a running scene
// with the form system's UI root, a captured log, a fake clock at the
// default present-day time, an empty settings store, fresh user data, the
// ad pacing at its start values, an empty audio engine, and a scripted Java
// side that has every ad, answers "interstitialNumber" with 3 and every
// remote switch with true, and records the rest.
//
// Form data (written with the UI writers, the controls' parameters left to
// their defaults): "f" with the buttons "bt1" and "bt2" and the animation box
// "or1"; the popups "p" and "q" with a button "bt1" each; the video notice
// "vedio" with a button "tx1".
// Game action 0 is a 1 s delay; there is no other. The particle data is
// empty unless a test loads effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "jni/InProcessJava.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

namespace helpers_test {

inline constexpr const char* kSdk = "com/android/client/Vanta";

class HelperTest : public ::testing::Test {
protected:
    HelperTest();
    ~HelperTest() override;

    // The Java calls of that method name, their arguments in text.
    std::vector<std::string> javaCalls(const std::string& method) const;
    // The analytics events sent, as "event|detail".
    std::vector<std::string> events() const;
    // The log lines that start with the prefix.
    std::vector<std::string> logLines(const std::string& prefix) const;
    // Sets the clock to the default time plus `seconds`.
    void at(double seconds);
    // Particle data of effects with these names and no layers (they stay
    // where they are put and never finish).
    void loadEffects(const std::vector<std::string>& names);

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    testsupport::FakeClockScope clock;
    testsupport::TempSettingsFile settings;
    engine::InProcessJava java;
    kx::UIManager* ui;
    engine::Scene* scene = nullptr;
};

}  // namespace helpers_test
