/*
 * Sets up the pause menu in two stages. The constructor loads the form and settles what it shows,
 * the red dot and the version text; the buttons get their handlers only when initButton runs,
 * because Restart needs the display that opened the menu. The handlers are small closures that act
 * through the shared user profile, the ad logic and the form helpers. The display may go away
 * while the menu is up, so its life token is checked before the pointer is used.
 */
#include "screens/UIFormOption.h"

#include <functional>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "foundation/ADTag.h"
#include "foundation/ADsLogic.h"
#include "foundation/CommonTools.h"
#include "foundation/SDKConfig.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormGame.h"

namespace {

constexpr float kHomeFadeSeconds = 0.5f;

}  // namespace

UIFormOption::UIFormOption(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    initUI();
}

UIFormOption::~UIFormOption() = default;

void UIFormOption::initUI() {
    rankRedDot = findChildByName(kFormName, "or4");
    if (rankRedDot) rankRedDot->setVisible(NormalGameMode::UserData.rankRedTipsState == 2);
    if (auto* version = dynamic_cast<kx::UILabelBase*>(findChildByName(kFormName, "tb3")))
        version->setString(SDKConfig::version);
}

void UIFormOption::initButton(UIFormGame* display) {
    const std::map<std::string, std::string> controls = {
        {"Home", "bt2"}, {"RankBoard", "bt3"}, {"Restart", "bt4"}, {"Close", "bt1"}};
    // Taken while the display is known to be alive. The raw pointer captured by Restart cannot
    // tell later whether its object still exists; the token can.
    const kx::WeakLifeToken displayToken = display ? display->getLifeToken() : kx::WeakLifeToken();

    const std::function<void()> home = [] {
        engine::log("UIFormOption::initButton bt2");
        CommonTools::replaceScene(GameStateId::Cover, kHomeFadeSeconds);
        ADsLogic::showFullAd(ADTag::SettingsHome, VantaSDK::AD_GAME_PASSLEVEL, nullptr);
    };
    const std::function<void()> rankBoard = [this] {
        engine::log("UIFormOption::initButton bt3");
        // Hidden at once on this menu's own element, since initUI reads the profile's state only
        // when the menu is built.
        if (rankRedDot) rankRedDot->setVisible(false);
        NormalGameMode::UserData.tryUpdateRankRedTipsState();
        kx::SingletonT<kx::UIManager>::getInstance()->popUpFormByName("rank", false);
    };
    const std::function<void()> restart = [display, displayToken] {
        engine::log("UIFormOption::initButton bt4");
        STools::PopFormRunOutAction(kFormName);
        NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
        // Both counters are raised and saved before the ad and the new game, so the restart is
        // counted even when the display turns out to be gone.
        profile.gameCounterOneDay += 1;
        profile.enterGameBattleCount += 1;
        profile.save();
        ADsLogic::showFullAd(ADTag::SettingsRestart, VantaSDK::AD_GAME_PASSLEVEL, nullptr);
        if (!displayToken.expired()) display->playAgain();
    };
    const std::function<void()> close = [] {
        engine::log("UIFormOption::initButton bt1");
        STools::PopFormRunOutAction(kFormName);
    };

    // A map iterates in key order, so Close is bound first and Restart last. Each role here must
    // also be a key of controls, because at() throws on an unknown one. A button that cannot be
    // bound is logged and the rest are still bound.
    for (const auto& [role, handler] : std::map<std::string, std::function<void()>>{
             {"Home", home}, {"RankBoard", rankBoard}, {"Restart", restart}, {"Close", close}}) {
        if (!STools::ButtonBindCallback(this, controls.at(role), handler, kButtonIntervalMs))
            engine::log("UIFormOption::initButton: no button %s", controls.at(role).c_str());
    }
}

void UIFormOption::initButtonForDisplay(kx::UIBase* display) {
    // For any other display the cast gives null and no handler is bound here.
    if (auto* game = dynamic_cast<UIFormGame*>(display)) initButton(game);
}
