/*
 * Holds the app settings in two layers: the two server addresses sit in settings that can be
 * changed beforehand, and initSDKConfig copies them, with the Java side's items, into the public
 * fields. The setters therefore have to run before initSDKConfig to reach serverUrl and lookupUrl.
 * Addresses are checked when set, not when copied.
 */
#include "foundation/SDKConfig.h"

#include "foundation/VantaSDK.h"

std::string SDKConfig::appid;
std::string SDKConfig::uuid;
std::string SDKConfig::serverUrl;
std::string SDKConfig::lookupUrl;
std::string SDKConfig::api;
std::string SDKConfig::land;
std::string SDKConfig::language;
std::string SDKConfig::version;
std::string SDKConfig::remoteImageUrl = SDKConfig::DEFAULT_REMOTE_IMAGE_URL;
std::string SDKConfig::siteUrl = SDKConfig::DEFAULT_SITE_URL;

namespace {

// A local static is built on first use, so the setting can be read or changed before
// initSDKConfig, whatever the order in which other files' globals are built.
std::string& rankServerSetting() {
    static std::string url = SDKConfig::DEFAULT_RANK_SERVER_URL;
    return url;
}

std::string& lookupSetting() {
    static std::string url = SDKConfig::DEFAULT_LOOKUP_URL;
    return url;
}

// Colon and square brackets let a port and an IPv6 literal such as [::1]:8080 through. This is a
// character test only, not a check of the host's form.
bool isPlainHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
}

// An http:// or https:// address with a host (and port) up to the first
// "/", then an optional path; no query, fragment, user info, spaces or
// control characters, since request paths are appended to such a text.
bool isPlainHttpAddress(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::string host = rest.substr(0, rest.find('/'));
    if (host.empty()) return false;
    for (char c : host) {
        if (!isPlainHostChar(c)) return false;
    }
    for (char c : rest) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets them pass in the path.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') return false;
    }
    return true;
}

}  // namespace

void SDKConfig::initSDKConfig() {
    appid = VantaSDK::getConfig(1);
    uuid = VantaSDK::getConfig(11);
    serverUrl = rankServerSetting();
    lookupUrl = lookupSetting();
    api = VantaSDK::getConfig(3);
    land = VantaSDK::getConfig(7);
    language = VantaSDK::getConfig(6);
    version = VantaSDK::getConfig(9);
}

bool SDKConfig::setRankServerUrl(const std::string& url) {
    if (url.empty()) {
        rankServerSetting() = DEFAULT_RANK_SERVER_URL;
        return true;
    }
    if (!isPlainHttpAddress(url)) return false;
    std::string value = url;
    while (!value.empty() && value.back() == '/') value.pop_back();
    rankServerSetting() = value;
    return true;
}

const std::string& SDKConfig::getRankServerUrl() { return rankServerSetting(); }

bool SDKConfig::setLookupServerUrl(const std::string& url) {
    if (url.empty()) {
        lookupSetting() = DEFAULT_LOOKUP_URL;
        return true;
    }
    if (!isPlainHttpAddress(url)) return false;
    lookupSetting() = url;
    return true;
}

const std::string& SDKConfig::getLookupServerUrl() { return lookupSetting(); }
