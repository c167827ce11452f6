#pragma once
// Each test of this folder starts with a fresh director (design 720 x 1280),
// a running scene with the form system's UI root, the default control
// creators, and:
// - the scene configuration's animation classes "ui_a" (0), "ui_b" (1),
//   "ui_c" (2) and "ui_clip" (3), and the UI animation list "ui_a", "ui_b",
//   "ui_c", "nowhere", "ui_clip";
// - for each of the three classes a skeleton (so a skeletal player) with the
//   actions 0 to 4 ("a0" to "a4", each 0.5 s long); action 0's collision box
//   is 50 x 25, the others have none;
// - for "ui_clip" a clip animation (so a clip player) whose action 0 shows
//   three sequences of one step each;
// - game actions 0 (a 1 s delay), 1 (mark 1, then a 0.5 s delay) and 2 to 15
//   (mark n), where "mark n" records "action:n" in recorded();
// - an in-memory bitmap font "fonts/score.fnt" (digits);
// - a white 20 x 20 picture "img/field.png" and a blue 100 x 100 one
//   "img/tile.png"; tab images "img/tab_n.png",
//   "img/tab_s.png", "img/tab_u.png" and "img/tab_bar.png", 100, 200, 50 and
//   300 pixels wide.
// Controls are described with `control` (into form "f" unless `form` names
// another) and built from the form system's tables after `load`.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace buttons_test {

using Value = datawriter::UIControlWriter::Value;
// Parameter values by position; positions left out take the type's default.
using Params = std::map<int, Value>;

// What the mark actions and the tests' callbacks recorded, in order; emptied
// for every test.
std::vector<std::string>& recorded();
// Records `what` when called (a touch callback).
kx::UIBase::TouchCallback record(const std::string& what);
int count(const std::string& what);
// The inner player of a widget's player (null for none).
kx::BaseAniPlayer* inner(kx::AniPlayer* player);

// An element's layout record.
struct Layout {
    engine::Rect rect;
    int z = 1;
    int hidden = 0;
    int ready = 0;
    int scale9 = 0;  // layout value 18
    int kind = 0;  // 3: carries the third animation
    int ani[3] = {-1, -1, -1};
    int ani2[3] = {-1, -1, -1};
    int ani3[3] = {-1, -1, -1};
    int scaleX = 100;
    int scaleY = 100;
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest();
    ~WidgetTest() override;

    // Later controls go into this form (made with its root element).
    void form(const std::string& name);
    // An element of the current form; `params` override the type's
    // defaults, `count` (when not -1) cuts the parameter list to that many.
    void control(const std::string& name, int type, const Layout& layout, const Params& params = {},
                 const std::string& parent = "", int count = -1);
    void load();
    // Form `name` is built by a class that records "build:NAME", and
    // "NAME-in" and "NAME-out" for its enter and exit actions.
    void recordForm(const std::string& name);
    // The form built and added to the running scene.
    kx::UIBase* build(const std::string& name = "f");
    template <class T>
    T* find(kx::UIBase* form, const std::string& name) {
        return dynamic_cast<T*>(form->findChildByName(form->getFormName(), name));
    }

    // Touches in GL space (design units, origin bottom left).
    static void down(const engine::Vec2& p, int pointer = 0);
    static void move(const engine::Vec2& p, int pointer = 0);
    static void up(const engine::Vec2& p, int pointer = 0);
    void tap(const engine::Vec2& p) {
        down(p);
        up(p);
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
    std::vector<std::string> _recordedForms;
};

}  // namespace buttons_test
