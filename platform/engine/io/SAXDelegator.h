#pragma once
// Receives the events of SAXParser. `ctx` is the parser that calls.

namespace engine {

class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    // `atts` is a null-terminated list of name, value, name, value, ...
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // Character data; one text may arrive in several pieces. `s` is not
    // null-terminated.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

}  // namespace engine
