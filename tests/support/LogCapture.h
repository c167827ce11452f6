#pragma once
// Captures the engine log for the lifetime of the object (restores stdout
// logging on destruction).

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some captured line contains `text`.
    bool contains(const std::string& text) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace testsupport
