// Replies of the leaderboard's servers: country lookups with a good, a
// lower-case and a missing code, and rank-server pulls whose entries hold the
// own one, a numeric player id and a profile text that is no JSON.
#include <string>
#include <vector>

#include "SeedFixture.h"

namespace fuzzseeds {
namespace {

const SeedFixture lookupCode("country-lookup-code", [] { return std::string(R"({"countryCode":"DE"})"); });
const SeedFixture lookupLower("country-lookup-lower",
                              [] { return std::string(R"({"status":"success","countryCode":"us"})"); });
const SeedFixture lookupFailed("country-lookup-failed", [] { return std::string(R"({"status":"fail"})"); });

// A pull reply: per entry its rank, player id, profile text and score.
std::string pull(const std::vector<std::string>& entries) {
    std::string data;
    for (const std::string& e : entries) data += (data.empty() ? "" : ",") + e;
    return R"({"status":1,"msg":"","data":[)" + data + "]}";
}

const SeedFixture rankPull("rank-pull", [] {
    return pull({R"({"r":5,"u":"u-1","i":"{\"score\":9,\"countryCode\":\"DE\",\"nick\":\"Me\",\"durTime\":3}","s":9})",
                 R"({"r":1,"u":42,"i":"{\"nick\":\"A\",\"score\":100}","s":100})",
                 R"({"r":2,"u":"b","i":"not json","s":90})"});
});
const SeedFixture rankAccepted("rank-accepted", [] { return std::string(R"({"status":1,"msg":"ok"})"); });

}  // namespace
}  // namespace fuzzseeds
