/*
 * Sets VantaSDK's static callbacks to null; a callback added there has to be cleared here too.
 */
#include "support/VantaSlots.h"

#include "foundation/VantaSDK.h"

namespace testsupport {

void clearVantaSlots() {
    VantaSDK::onRewardAdResultCallback = nullptr;
    VantaSDK::onAdshowdCallback = nullptr;
    VantaSDK::onAdClosedCallback = nullptr;
    VantaSDK::onSNSCallback = nullptr;
    VantaSDK::onLoginCallback = nullptr;
}

}  // namespace testsupport
