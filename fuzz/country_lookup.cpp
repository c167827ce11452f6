// Answers of the IP-geolocation lookup, as the leaderboard client handles
// them: whatever the body, the country code stays two capital letters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"
#include "foundation/SDKConfig.h"
#include "online/RankBoardSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        SDKConfig::uuid.clear();  // no registration follows an answer
        return true;
    }();
    (void)quiet;
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request);
    request->release();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));
    RankBoardSystem::destroyInstance();
    RankBoardSystem* rank = RankBoardSystem::getInstance();
    rank->onCountryCodeAnswer(response);
    response->release();
    if (!RankBoardSystem::isCountryCode(rank->getCountryCode()) && rank->getCountryCode() != "WW") __builtin_trap();
    return 0;
}
