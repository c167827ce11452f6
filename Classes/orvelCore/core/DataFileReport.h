#pragma once
// The one log line a loader writes for a damaged data file:
//   "data file <path> is damaged: <what was wrong>"
// A missing file is no damage here: each loader has its own rule for it.

#include <rapidjson/document.h>

#include <string>

namespace kx {

class InputStream;

class DataFileReport {
public:
    enum class JsonTop { Object, Array };

    static void logDamaged(const std::string& path, const std::string& what);

    // After a loader read `stream` (opened on `path`): logs the line when the file is there but
    // empty or unreadable, when the data ended inside a record, or (when the loader reads its
    // whole format, `readsWhole`) when bytes follow the end of the data. True when none of these.
    static bool checkStream(const std::string& path, const InputStream& stream, bool readsWhole = true);

    // After a loader parsed `text` (the content of `path`) into `document`: logs the line when
    // the file is there but empty, does not parse, or its top level is not the one it must be.
    // True when none of these (a missing file included).
    static bool checkJson(const std::string& path, const std::string& text, const rapidjson::Document& document,
                          JsonTop top);
};

}  // namespace kx
