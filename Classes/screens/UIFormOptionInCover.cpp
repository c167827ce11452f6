/*
 * Binds the popup's three buttons and keeps the look of the sound button in step with the sound
 * setting, once on creation and again after each press.
 */
#include "screens/UIFormOptionInCover.h"

#include "engine/base/Log.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "screens/SoundButtonLook.h"

UIFormOptionInCover::UIFormOptionInCover(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    soundButton = STools::ButtonBindCallback(
        this, "bt1",
        [this] {
            engine::log("UIFormOptionInCover::UIFormOptionInCover bt1");
            // Read before the switch: both the stored setting and the look are derived from this
            // old value, so on = true stores false and shows the off look.
            const bool on = kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay();
            kx::SingletonT<uiData>::getInstance()->setSoundCanPlay(!on);
            updateVoiceButton(!on);
        },
        1000);
    STools::ButtonBindCallback(
        this, "bt2", [] { engine::log("UIFormOptionInCover::UIFormOptionInCover bt2"); }, 1000);
    STools::ButtonBindCallback(
        this, "bt3", [] { engine::log("UIFormOptionInCover::UIFormOptionInCover bt3"); }, 1000);
    // Needs soundButton, so it follows the binding above.
    updateVoiceButton(kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay());
}

UIFormOptionInCover::~UIFormOptionInCover() = default;

void UIFormOptionInCover::updateVoiceButton(bool on) { SoundButtonLook::show(soundButton, on); }
