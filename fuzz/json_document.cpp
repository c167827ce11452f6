// Any bytes as a JSON text through the document and record reads, the typed
// readers and the compact writer.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/RapidJsonUtils.h"

namespace Utils = rapidjson::Utils;
using rapidjson::Value;

namespace {

struct AnyRecord : Utils::Serialize {
    int i = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    int64_t l = 0;
    std::string s;
    std::vector<std::vector<int>> rows;
    std::vector<std::vector<int8_t>> small;
    bool read(const Value& v) override {
        Utils::read(v, "i", i);
        Utils::read(v, "b", b);
        Utils::read(v, "f", f);
        Utils::read(v, "d", d);
        Utils::read(v, "l", l);
        Utils::read(v, "s", s);
        Utils::read(v, "rows", rows);
        Utils::read(v, "small", small);
        Utils::read(v, rows);
        return true;
    }
    bool write(Value& v, Utils::Allocator& a) const override {
        Utils::write(v, "i", i, a);
        Utils::write(v, "s", s, a);
        Utils::write(v, "f", f, a);
        return true;
    }
};

// Nesting depth, so the recursive parser is only asked about shallow texts.
size_t depth(const std::string& text) {
    size_t level = 0, most = 0;
    for (char c : text) {
        if (c == '[' || c == '{') most = std::max(most, ++level);
        if ((c == ']' || c == '}') && level > 0) --level;
    }
    return most;
}

// Whether any number of the value is an infinity. RapidJSON's parser turns
// some numbers beyond the double range (a long mantissa with an exponent)
// into one instead of refusing them; JSON has no form for it.
bool holdsInfinity(const Value& root) {
    std::vector<const Value*> pending{&root};
    while (!pending.empty()) {
        const Value* v = pending.back();
        pending.pop_back();
        if (v->IsDouble() && !std::isfinite(v->GetDouble())) return true;
        if (v->IsArray())
            for (const Value& e : v->GetArray()) pending.push_back(&e);
        if (v->IsObject())
            for (const auto& m : v->GetObject()) pending.push_back(&m.value);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document doc;
    const bool ok = Utils::read(text, doc);

    // The iterative parse must agree with the recursive one.
    if (depth(text) < 64) {
        rapidjson::Document reference;
        reference.Parse(text.data(), text.size());
        if (reference.HasParseError() == ok) abort();
        if (!ok && (reference.GetParseError() != doc.GetParseError() ||
                    reference.GetErrorOffset() != doc.GetErrorOffset()))
            abort();
    }

    if (ok) {
        // A parsed document writes, and what it writes parses; one holding
        // an infinity is refused and leaves the text alone.
        std::string out = "unchanged";
        if (Utils::write(out, doc)) {
            rapidjson::Document again;
            if (!Utils::read(out, again)) abort();
        } else if (!holdsInfinity(doc) || out != "unchanged") {
            abort();
        }
    }

    AnyRecord record;
    if (Utils::read(text, record)) {
        std::string out = record.to_string();
        (void)out;
    }
    return 0;
}
