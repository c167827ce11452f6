/*
 * Works through the shared uiData: the constructor stamps and saves the day, then binds two
 * buttons, and the one that rates sets its own flag there.
 */
#include "screens/UIFormRateus.h"

#include "engine/base/Log.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"

namespace {

constexpr int kClickIntervalMs = 1000;

uiData* userData() { return kx::SingletonT<uiData>::getInstance(); }

}  // namespace

UIFormRateus::UIFormRateus(kx::CustomControlCreateFuncParameters&& parameters) {
    // The parameters are moved from here, so nothing below may read them.
    initWith(std::move(parameters));
    userData()->popUpRateFormDay = uiData::dayValue(uiData::readLocalDate());
    userData()->saveUserData();
    STools::ButtonBindCallback(
        this, "bt6",
        [] {
            engine::log("UIFormRateus::UIFormRateus bt6");
            // The flag is set and saved before rateUs runs, so it holds whether or not the player
            // goes on to rate.
            userData()->isRatetused = true;
            userData()->saveUserData();
            VantaSDK::rateUs();
        },
        kClickIntervalMs);
    STools::ButtonBindCallback(
        this, "bt7",
        [this] {
            engine::log("UIFormRateus::UIFormRateus bt7");
            runOutAction();
        },
        kClickIntervalMs);
}

UIFormRateus::~UIFormRateus() = default;
