#pragma once
// App settings read once at start from the Java side's configuration items,
// the base address of the rank server, the address of the country lookup and
// the maker's web site.
// Engine thread only.

#include <string>

class SDKConfig {
public:
    static std::string appid;     // item 1: the rank-server requests ("?appid=")
    static std::string uuid;      // item 11: the player's user id on the leaderboard
    static std::string serverUrl;  // the rank server's base address, without a trailing "/"
    static std::string lookupUrl;  // the whole address of the country lookup (a GET, no query)
    static std::string api;       // item 3
    static std::string land;      // item 7
    static std::string language;  // item 6
    static std::string version;   // item 9: the app version

    // Called once by the loading scene: reads the items (empty texts when
    // the Java side lacks them) and takes the rank server's and the country
    // lookup's addresses from the settings below.
    static void initSDKConfig();

    // The built-in rank server address.
    static constexpr const char* DEFAULT_RANK_SERVER_URL = "https://rank.example.org";
    // The one remote image the loading scene asks the Java side to cache.
    static constexpr const char* DEFAULT_REMOTE_IMAGE_URL = "https://images.example.org/daily/banner.png";
    static std::string remoteImageUrl;
    // The maker's web site, without a trailing "/": the title screen opens
    // its privacy-policy and terms-of-use pages below it.
    static constexpr const char* DEFAULT_SITE_URL = "https://www.example.org";
    static std::string siteUrl;
    static constexpr const char* PRIVACY_POLICY_PATH = "/index.php/privacy-policy/";
    static constexpr const char* TERMS_OF_USE_PATH = "/index.php/terms-of-use/";
    // The rank server setting that initSDKConfig uses (the desktop runner's
    // --rank-server, tests). Only an http:// or https:// address with a host
    // is taken (trailing "/" removed); false and no change otherwise. An
    // empty text restores the built-in address.
    static bool setRankServerUrl(const std::string& url);
    static const std::string& getRankServerUrl();

    // The built-in country lookup: an IP-geolocation service answering a
    // JSON object with a string member "countryCode".
    static constexpr const char* DEFAULT_LOOKUP_URL = "https://geoip.example.org/json/";
    // The lookup setting that initSDKConfig uses (the desktop runner's
    // --lookup-server, tests): the whole address, path included, kept as it
    // is. The same addresses as the rank server's are taken; an empty text
    // restores the built-in address.
    static bool setLookupServerUrl(const std::string& url);
    static const std::string& getLookupServerUrl();
};
