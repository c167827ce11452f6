/*
 * Binds the form's one button during construction; its callback only logs and calls
 * VantaSDK::rateUs, so a click does not itself close the form.
 */
#include "screens/UIFormUpdate.h"

#include "engine/base/Log.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"

UIFormUpdate::UIFormUpdate(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    initButton();
}

UIFormUpdate::~UIFormUpdate() = default;

void UIFormUpdate::initButton() {
    STools::ButtonBindCallback(
        this, "bt2",
        [] {
            engine::log("UIFormUpdate::initButton bt2");
            VantaSDK::rateUs();
        },
        1000);
}
