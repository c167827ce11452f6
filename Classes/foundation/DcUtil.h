#pragma once

#include <string>

// Analytics events with a key and a value.
class DcUtil {
public:
    // Sends the event with the detail text "key,value".
    static void trackEvent(const std::string& event, const std::string& key, const std::string& value);
};
