#pragma once
// Event-driven XML parser (over expat). A whole document is parsed in one
// call; the result tells whether it was well-formed. Events delivered before
// an error stay delivered.

#include <cstddef>
#include <string>

#include "engine/io/SAXDelegator.h"

namespace engine {

class SAXParser {
public:
    // Documents nested deeper than this are refused.
    static constexpr int kMaxDepth = 1024;

    SAXParser() = default;
    SAXParser(const SAXParser&) = delete;
    SAXParser& operator=(const SAXParser&) = delete;

    // The document encoding to assume when it declares none (nullptr: UTF-8).
    bool init(const char* encoding);
    void setDelegator(SAXDelegator* delegator) { _delegator = delegator; }

    bool parse(const char* xmlData, size_t dataLength);
    bool parse(const std::string& xmlText) { return parse(xmlText.data(), xmlText.size()); }
    // Parses an asset read through FileUtils; false when it is missing.
    bool parseFile(const std::string& filename);

    // After a failed parse: the reason and the line (1-based) where it failed.
    const std::string& getErrorText() const { return _error; }
    long getErrorLine() const { return _errorLine; }

private:
    SAXDelegator* _delegator = nullptr;
    std::string _encoding;
    std::string _error;
    long _errorLine = 0;
};

}  // namespace engine
