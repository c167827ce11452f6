#pragma once
// Each test of this folder starts with a fresh director (design 720 x 1280
// unless the test makes its own harness), the framework's design size at
// 720 x 1280, a running scene with the form system's UI root, and form data
// loaded into the form system from writers. Creators registered by a test
// are removed again afterwards.
//
// Game action 0 of the form system's action data is a 1 s delay (loaded
// once per process).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Rect.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UICustomBase.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

namespace forms_test {

using FormWriter = datawriter::UIFormWriter;
using ControlWriter = datawriter::UIControlWriter;
using ControlValue = datawriter::UIControlWriter::Value;

// A layout record: the rectangle (editor units), alignment flags, z-order,
// start-hidden and ready-layout values; the rest -1 or 0.
struct Layout {
    engine::Rect rect;
    int align = -1;
    int z = 1;
    int hidden = 0;
    int ready = 0;
};
FormWriter::Element element(const std::string& name, const std::string& parent, const Layout& layout = {});

// Records what happened, in order ("create:bt10", "complete:f", ...).
using Events = std::vector<std::string>;

// A control that records its construction, completion, form-ready, before
// enter, enter and exit, and is placed like a placeholder.
class RecordingControl : public kx::CreateSimpleT<RecordingControl, kx::UIBase> {
public:
    RecordingControl(const std::string& formName, const std::string& elementName,
                     const kx::UISourceControlData& data, Events* events);
    void onChildCreateComplete() override;
    void onFormReadyLogic() override;
    void beforeRunEnterAction() override;
    void runEnterActionBy(const ActionWrapFunc& wrap) override;
    void runOutActionBy(const ActionWrapFunc& wrap) override;

private:
    Events* _events;
};

// A form (or custom control) class built through initWith, recording the
// same as RecordingControl under its form name.
class RecordingForm : public kx::CreateSimpleT<RecordingForm, kx::UICustomBase> {
public:
    RecordingForm(kx::CustomControlCreateFuncParameters&& parameters, Events* events);
    void onChildCreateComplete() override;
    void onFormReadyLogic() override;
    void beforeRunEnterAction() override;
    void runEnterActionBy(const ActionWrapFunc& wrap) override;
    void runOutActionBy(const ActionWrapFunc& wrap) override;

    int controlType = -2;
    std::string elementName;

private:
    Events* _events;
};

class FormTest : public ::testing::Test {
protected:
    FormTest();
    ~FormTest() override;

    // Loads both files into the form system (replacing its tables); the
    // control type table gets `typeCount` types without parameters unless
    // the writer has its own.
    void load(const FormWriter& forms, ControlWriter controls, int typeCount = 25);
    // Recording creators for these types.
    void recordTypes(const std::vector<int>& types);
    // A recording form class for the form name.
    void recordForm(const std::string& name);
    // The recorded events starting with the prefix ("create:").
    std::vector<std::string> eventsOf(const std::string& prefix) const;
    // Builds the form scene again (a new running scene with initUISystem).
    void newScene();

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    kx::UIManager* ui;
    engine::Scene* scene = nullptr;
    Events events;

private:
    engine::Size _savedDesign;
    std::vector<int> _registeredTypes;
    std::vector<std::string> _registeredForms;
};

}  // namespace forms_test
