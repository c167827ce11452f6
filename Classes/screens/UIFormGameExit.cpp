/*
 * Wires both buttons during construction, once initWith has taken the form's parameters; the
 * handlers share one flag, so the two outcomes exclude each other.
 */
#include "screens/UIFormGameExit.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "foundation/STools.h"

UIFormGameExit::UIFormGameExit(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    STools::ButtonBindCallback(
        this, "bt2",
        [this] {
            engine::log("UIFormGameExit::UIFormGameExit bt2");
            if (exiting) return;
            // Set before acting, so a press during the exit action is ignored.
            exiting = true;
            engine::Director::getInstance()->end();
        },
        1000);
    STools::ButtonBindCallback(
        this, "bt1",
        [this] {
            engine::log("UIFormGameExit::UIFormGameExit bt1");
            if (exiting) return;
            exiting = true;
            runOutAction();
        },
        1000);
}

UIFormGameExit::~UIFormGameExit() = default;
