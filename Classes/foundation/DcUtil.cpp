/*
 * Packs key and value into the single detail argument VantaSDK takes; commas inside either one
 * stay unescaped.
 */
#include "foundation/DcUtil.h"

#include "foundation/VantaSDK.h"

void DcUtil::trackEvent(const std::string& event, const std::string& key, const std::string& value) {
    VantaSDK::trackEvent(event, key + "," + value);
}
