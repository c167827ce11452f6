/*
 * Turns the state left behind by a finished load into at most one log line and a bool. Both checks
 * test the causes in order and stop at the first that applies; they only report and change neither
 * stream nor document.
 */
#include "orvelCore/core/DataFileReport.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

void DataFileReport::logDamaged(const std::string& path, const std::string& what) {
    engine::log("data file %s is damaged: %s", path.c_str(), what.c_str());
}

bool DataFileReport::checkStream(const std::string& path, const InputStream& stream, bool readsWhole) {
    if (stream.invalid()) {
        // A missing file ends up here too, so the existence test is what separates it from an
        // empty or unreadable one.
        if (!engine::FileUtils::getInstance()->isFileExist(path)) return true;
        logDamaged(path, "it is empty or cannot be read");
        return false;
    }
    if (stream.overrun()) {
        logDamaged(path, "it ends inside its data (" + std::to_string(stream.size()) + " bytes)");
        return false;
    }
    // A loader that stops early by design passes readsWhole as false, or its unread bytes would
    // count as damage.
    if (readsWhole && stream.remaining() > 0) {
        logDamaged(path, std::to_string(stream.remaining()) + " bytes follow the end of its data (" +
                             std::to_string(stream.size()) + " bytes)");
        return false;
    }
    return true;
}

bool DataFileReport::checkJson(const std::string& path, const std::string& text, const rapidjson::Document& document,
                               JsonTop top) {
    if (text.empty()) {
        if (!engine::FileUtils::getInstance()->isFileExist(path)) return true;
        logDamaged(path, "it is empty or cannot be read");
        return false;
    }
    if (document.HasParseError()) {
        logDamaged(path, "JSON error at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                             rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    // Valid JSON can still fail here: the text [] parses, but is refused when top is
    // JsonTop::Object.
    const bool fits = top == JsonTop::Object ? document.IsObject() : document.IsArray();
    if (!fits) {
        logDamaged(path, top == JsonTop::Object ? "its top level is not an object" : "its top level is not an array");
        return false;
    }
    return true;
}

}  // namespace kx
