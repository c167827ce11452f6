/*
 * Installs a log sink that appends to a vector, with a mutex between the logging threads and the
 * reading test. The destructor sets a null sink instead of an earlier capture's, so captures do
 * not nest.
 */
#include "support/LogCapture.h"

#include "engine/base/Log.h"

namespace testsupport {

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& l : _lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

}  // namespace testsupport
