/*
 * Cancel is bound during construction, while the opener completes the form afterwards, choosing
 * the text through setShowType and the OK action through setOKButtonCallback.
 */
#include "screens/UIFormSure.h"

#include "engine/base/Log.h"
#include "foundation/STools.h"

namespace {

constexpr int kClickIntervalMs = 1000;

}  // namespace

UIFormSure::UIFormSure(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    initButton();
}

UIFormSure::~UIFormSure() = default;

void UIFormSure::initButton() {
    STools::ButtonBindCallback(
        this, "bt2",
        [] {
            engine::log("UIFormSure::initButton bt2");
            // The form is closed by its name, so the lambda needs no pointer to it.
            STools::PopFormRunOutAction(kFormName);
        },
        kClickIntervalMs);
}

void UIFormSure::setShowType(int type) {
    kx::UIBase* leave = findChildByName(getFormName(), "tb1");
    kx::UIBase* restart = findChildByName(getFormName(), "tb4");
    // Each text is tested separately, so a missing one does not keep the other from switching.
    if (leave) leave->setVisible(type == LeaveChallenge);
    if (restart) restart->setVisible(type == RestartChallenge);
}

void UIFormSure::setOKButtonCallback(std::function<void()> callback) {
    STools::ButtonBindCallback(this, "bt1", std::move(callback), kClickIntervalMs);
}
