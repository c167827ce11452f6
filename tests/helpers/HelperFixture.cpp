/*
 * Brings the process-wide state that the helpers depend on to a known start, then sets up a
 * running scene with the form system on it. The constructor first resets singletons and static
 * fields, next writes form data to bytes and loads it through the UI manager, scripts the Java
 * answers, and runs the scene last. The destructor clears the shared state again, so nothing a
 * test changed there reaches the next one. The remaining methods read what the log and the Java
 * side recorded or move the fake clock.
 */
#include "helpers/HelperFixture.h"

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/FakeClock.h"
#include "engine/io/AudioEngine.h"
#include "foundation/ADsLogic.h"
#include "foundation/uiData.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "support/JavaCalls.h"
#include "support/VantaSlots.h"
#include "support/DelayActions.h"
#include "support/EffectFixtures.h"
#include "support/FormLayouts.h"

namespace helpers_test {

namespace {

using FormWriter = datawriter::UIFormWriter;
using ControlWriter = datawriter::UIControlWriter;

// The JNI descriptor of a Java string. "(" + kS + ")Z" thus describes a method that takes one
// string and returns a boolean.
const char* const kS = "Ljava/lang/String;";

// Fills two tables side by side, the layout and the control definitions, under the same form and
// element names, and has the manager read both from byte streams.
void loadForms(kx::UIManager* ui) {
    FormWriter forms;
    ControlWriter controls;
    for (int t = 0; t < kx::UIControlType_Count; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
    auto add = [&](const std::string& name, const std::vector<std::string>& children) {
        FormWriter::Form form{name, {testsupport::layoutElement(name, "", 0, 0, 720, 1280)}};
        ControlWriter::Form defs{name, {{name, -1, {}}}};
        // Children are 100 high and start 200 apart, so they never overlap: in "f", "bt1" takes y
        // 200 to 300, "bt2" 400 to 500 and "or1" 600 to 700. A tap at a computed point therefore
        // hits one element only.
        int y = 200;
        for (const std::string& child : children) {
            form.elements.push_back(testsupport::layoutElement(child, "", 210, y, 300, 100));
            // "bt" buttons, "or" animation boxes
            defs.elements.push_back({child, static_cast<int16_t>(child.compare(0, 2, "or") == 0 ? 0 : 1), {}});
            y += 200;
        }
        forms.forms.push_back(form);
        controls.forms.push_back(defs);
    };
    add("f", {"bt1", "bt2", "or1"});
    add("p", {"bt1"});
    add("q", {"bt1"});
    add("vedio", {"tx1"});
    // The stream is given a pointer and a size, so the bytes are held in a named variable until
    // the manager has read them.
    const auto formBytes = forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ui->initUIData(f);
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ui->initUIControlData(c);
}

// These fields are static and outlive a test, so both the constructor and the destructor call
// this.
void resetAdPacing() {
    ADsLogic::_intervalTime = 10.0;
    ADsLogic::_showAdTime = 0;
    ADsLogic::_inactivesStartTime = 0;
    ADsLogic::_isAdShow = false;
    ADsLogic::_enterBG = false;
    ADsLogic::_currentShowAD = ADTag::None;
    ADsLogic::FullAdCallBacks.clear();
}

}  // namespace

HelperTest::HelperTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    engine::AudioEngine::end();
    testsupport::clearVantaSlots();
    resetAdPacing();
    *kx::SingletonT<uiData>::getInstance() = uiData();
    testsupport::loadDelayActions({{0, 1.0}});
    kx::registerUIDefaultCreater();
    loadForms(ui);

    java.install();
    java.answer(kSdk, "hasFull", std::string("(") + kS + ")Z", true);
    java.answer(kSdk, "hasRewardAd", std::string("(") + kS + ")Z", true);
    // The method returns an int for any key: 3 for "interstitialNumber" and 0 for every other one.
    java.defineStatic(kSdk, "getRemoteConfigInt", std::string("(") + kS + ")I", [](const engine::JavaCall& c) {
        return engine::JavaValue(c.args[0].asString() == "interstitialNumber" ? 3 : 0);
    });
    java.answer(kSdk, "getRemoteConfigBoolean", std::string("(") + kS + ")Z", true);
    // These methods return nothing to the caller, so an empty value is enough. Name and signature
    // belong together: a call with another signature is a different Java method.
    for (const auto& [name, sig] : std::vector<std::pair<std::string, std::string>>{
             {"trackEvent", std::string("(") + kS + kS + ")V"},
             {"showFullAd", std::string("(") + kS + ")V"},
             {"showRewardAd", std::string("(") + kS + "I)V"},
             {"showBanner", "(I)V"}})
        java.answer(kSdk, name, sig, engine::JavaValue());

    scene = engine::Scene::create();
    harness.runScene(scene);
    ui->initUISystem(scene);
}

// The body runs before the members are destroyed, so the log, the clock and the Java side are
// still in place while the shared state is cleared.
HelperTest::~HelperTest() {
    kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->clear();
    ui->clearSceneState();
    testsupport::clearVantaSlots();
    resetAdPacing();
    engine::AudioEngine::end();
}

std::vector<std::string> HelperTest::javaCalls(const std::string& method) const {
    return testsupport::javaCallArgs(java, method);
}

std::vector<std::string> HelperTest::events() const {
    std::vector<std::string> out;
    // Reads two arguments without a check, which the scripted signature of two strings provides
    // for.
    for (const engine::JavaCall& call : java.callsTo("trackEvent"))
        out.push_back(call.args[0].asString() + "|" + call.args[1].asString());
    return out;
}

std::vector<std::string> HelperTest::logLines(const std::string& prefix) const {
    std::vector<std::string> out;
    // A line shorter than the prefix compares unequal and is left out; an empty prefix keeps every
    // line.
    for (const std::string& line : log.lines())
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

void HelperTest::loadEffects(const std::vector<std::string>& names) { testsupport::loadPlainEffects(names); }

void HelperTest::at(double seconds) {
    // Counts from the default time, not from the current one, so a smaller value than before sets
    // the clock back. For 1.5 the clock stands 1,500,000 microseconds after the default.
    clock.clock().setMicroseconds(engine::FakeClock::kDefaultMicros + static_cast<int64_t>(seconds * 1e6));
}

}  // namespace helpers_test
