/*
 * Turns SAX events into nested maps and vectors with an explicit stack of open containers. An
 * opening dict or array pushes a frame; its closing tag pops the frame and puts it into the
 * parent, or makes it the root when no parent is left. Both readers run the same builder through
 * parseInto and differ in the kind of root they accept. The caller's container is filled only
 * after the whole document has parsed.
 */
#include "engine/io/PlistReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/SAXDelegator.h"
#include "engine/io/SAXParser.h"

namespace engine {
namespace {

class PlistBuilder : public SAXDelegator {
public:
    // One open container. isDict tells whether map or vec is filled; key waits, with hasKey set,
    // for the value that follows it.
    struct Frame {
        bool isDict = false;
        ValueMap map;
        ValueVector vec;
        std::string key;
        bool hasKey = false;
    };

    std::vector<Frame> stack;
    bool haveRoot = false;
    bool rootIsDict = false;
    ValueMap rootMap;
    ValueVector rootVec;

    void startElement(void*, const char* name, const char**) override {
        text.clear();
        collecting = false;
        if (!std::strcmp(name, "dict") || !std::strcmp(name, "array")) {
            if (haveRoot) {  // a second top-level container is ignored
                // Containers nested in the ignored part are counted as well, so that their closing
                // tags are paired off without touching the stack.
                ++ignoredDepth;
                return;
            }
            if (ignoredDepth) {
                ++ignoredDepth;
                return;
            }
            Frame f;
            f.isDict = name[0] == 'd';
            stack.push_back(std::move(f));
            return;
        }
        if (isScalar(name)) collecting = true;
    }

    void endElement(void*, const char* name) override {
        bool container = !std::strcmp(name, "dict") || !std::strcmp(name, "array");
        if (container) {
            if (ignoredDepth) {
                --ignoredDepth;
                return;
            }
            if (stack.empty()) return;
            Frame f = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) {
                haveRoot = true;
                rootIsDict = f.isDict;
                if (f.isDict)
                    rootMap = std::move(f.map);
                else
                    rootVec = std::move(f.vec);
                return;
            }
            if (f.isDict)
                put(Value(std::move(f.map)));
            else
                put(Value(std::move(f.vec)));
            return;
        }
        // A scalar outside any container is dropped here, because put needs an open frame.
        if (!collecting || stack.empty() || ignoredDepth) {
            collecting = false;
            return;
        }
        collecting = false;
        if (!std::strcmp(name, "key")) {
            Frame& top = stack.back();
            if (top.isDict) {
                top.key = text;
                top.hasKey = true;
            }
        } else if (!std::strcmp(name, "string") || !std::strcmp(name, "date") || !std::strcmp(name, "data")) {
            put(Value(text));
        } else if (!std::strcmp(name, "integer")) {
            put(integerValue(text));
        } else if (!std::strcmp(name, "real")) {
            put(Value(std::strtod(text.c_str(), nullptr)));
        } else if (!std::strcmp(name, "true")) {
            put(Value(true));
        } else if (!std::strcmp(name, "false")) {
            put(Value(false));
        }
        text.clear();
    }

    void textHandler(void*, const char* s, int len) override {
        // Pieces are appended until the closing tag, since one text may come in several calls.
        if (collecting && len > 0) text.append(s, static_cast<size_t>(len));
    }

private:
    std::string text;
    bool collecting = false;
    int ignoredDepth = 0;

    static bool isScalar(const char* name) {
        static const char* const kinds[] = {"key", "string", "date", "data", "integer", "real", "true", "false"};
        for (const char* k : kinds)
            if (!std::strcmp(name, k)) return true;
        return false;
    }

    // An integer that does not fit an int becomes a double: 2147483648 is one above INT_MAX and
    // gives 2147483648.0. errno is cleared first because strtoll sets it on overflow but does not
    // reset it on success.
    static Value integerValue(const std::string& t) {
        errno = 0;
        long long v = std::strtoll(t.c_str(), nullptr, 10);
        if (errno == 0 && v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
        return Value(std::strtod(t.c_str(), nullptr));
    }

    void put(Value v) {
        Frame& top = stack.back();
        if (top.isDict) {
            if (!top.hasKey) return;
            // A repeated key keeps its last value. The key is then used up, so a second value
            // straight after the first is skipped.
            top.map[top.key] = std::move(v);
            top.hasKey = false;
        } else {
            top.vec.push_back(std::move(v));
        }
    }
};

bool parseInto(const char* data, size_t size, PlistBuilder& b) {
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&b);
    // A well-formed document without any dict or array has no root and fails too.
    return parser.parse(data, size) && b.haveRoot;
}

}  // namespace

bool PlistReader::readDictionary(const char* data, size_t size, ValueMap& out) {
    out.clear();
    PlistBuilder b;
    if (!parseInto(data, size, b) || !b.rootIsDict) return false;
    out = std::move(b.rootMap);
    return true;
}

bool PlistReader::readArray(const char* data, size_t size, ValueVector& out) {
    out.clear();
    PlistBuilder b;
    if (!parseInto(data, size, b) || b.rootIsDict) return false;
    out = std::move(b.rootVec);
    return true;
}

}  // namespace engine
