/*
 * Hands its parameters to initWith and adds nothing of its own.
 */
#include "screens/UIFormExitTips.h"

UIFormExitTips::UIFormExitTips(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
}

UIFormExitTips::~UIFormExitTips() = default;
