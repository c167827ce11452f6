// Rank-server replies: the acceptance check, the pull reader (entries and
// the profile text nested in each) into the global and the country board.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "online/RankBoardSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    RankBoardSystem* rank = RankBoardSystem::getInstance();
    rank->checkResponseData(reply);
    rank->parseUserInfo(reply, (size & 1) != 0);
    if (rank->getAllUserInfo().size() > RankBoardSystem::kMaxBoardEntries ||
        rank->getCountryUserInfo().size() > RankBoardSystem::kMaxBoardEntries)
        __builtin_trap();
    return 0;
}
