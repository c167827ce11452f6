#pragma once
// Each test of this folder starts with a fresh director (design 720 x 1280),
// a running scene with the form system's UI root and the default control
// creators. Controls are described with `control` (into form "f") and built
// from the form system's tables after `load`; the helpers below give the
// parameter lists of the list and container types with their defaults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace lists_test {

using Value = datawriter::UIControlWriter::Value;
using Values = std::vector<Value>;

// A vertical list (direction 1) without bounce, inertia, magnet or scroll
// bar, gravity 2 (centred across), margin 0, anchor 0, no actions.
Values listValues(int direction = 1, double margin = 0, int magnetic = 0);
// An animation box without animation or backdrop: a plain child element.
Values boxValues(int anchor = 0);
// A check box that starts checked or not.
Values checkBoxValues(bool checked);

class ListTest : public ::testing::Test {
protected:
    ListTest();
    ~ListTest() override;

    // An element of form "f" at the editor rectangle (top left, y down).
    void control(const std::string& name, int type, const engine::Rect& rect, const Values& values,
                 const std::string& parent = "", int z = 1);
    void load();
    // The form built and added to the running scene.
    kx::UIBase* build(const std::string& name = "f");
    template <class T>
    T* find(kx::UIBase* form, const std::string& name) {
        return dynamic_cast<T*>(form->findChildByName(form->getFormName(), name));
    }

    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    kx::UIManager* ui;
    engine::Scene* scene = nullptr;

private:
    datawriter::UIFormWriter _forms;
    datawriter::UIControlWriter _controls;
    engine::Size _savedDesign;
};

}  // namespace lists_test
