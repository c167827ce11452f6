/*
 * Turns the text of a JNI method signature into its parameter types, their kind letters and its
 * result. One cursor walks the text: typeLength measures the descriptor it stands on, kindOf
 * reduces that to a letter, and parse stores both. Any malformed spot ends the parse with nullopt,
 * so a half-filled signature never gets out.
 */
#include "jni/JniSignature.h"

namespace engine {
namespace {

// Reads one field type descriptor at text[pos]; returns its length, 0 when
// malformed.
size_t typeLength(std::string_view text, size_t pos) {
    // Kept at the first '[' so that the length takes in the array marks: "[[I" gives 3.
    size_t start = pos;
    while (pos < text.size() && text[pos] == '[') ++pos;
    if (pos >= text.size()) return 0;
    switch (text[pos]) {
    case 'Z': case 'B': case 'C': case 'S': case 'I': case 'J': case 'F': case 'D':
        return pos + 1 - start;
    case 'L': {
        size_t end = text.find(';', pos);
        // Refuses a class name without its ';' and the empty name "L;".
        if (end == std::string_view::npos || end == pos + 1) return 0;
        for (size_t k = pos + 1; k < end; ++k) {
            char c = text[k];
            if (c == '(' || c == ')' || c == '[' || c == '.') return 0;
        }
        return end + 1 - start;
    }
    // 'V' lands here too, which is why void fails as a parameter or array element.
    default:
        return 0;
    }
}

// Reads type[0], so the type must not be empty; parse has refused length 0 by then.
char kindOf(std::string_view type) { return (type[0] == '[' || type[0] == 'L') ? 'L' : type[0]; }

}  // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    JniSignature sig;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        size_t len = typeLength(text, pos);
        if (len == 0) return std::nullopt;
        std::string_view type = text.substr(pos, len);
        sig.types_.emplace_back(type);
        sig.kinds_.push_back(kindOf(type));
        pos += len;
    }
    if (pos >= text.size()) return std::nullopt;
    sig.parameterText_ = std::string(text.substr(1, pos - 1));
    ++pos;  // ')'
    if (pos >= text.size()) return std::nullopt;
    if (text[pos] == 'V') {
        if (pos + 1 != text.size()) return std::nullopt;
        sig.returnKind_ = 'V';
        sig.returnType_.assign(1, 'V');  // (operator= on a literal trips a false -Wrestrict in GCC 12 at -O2)
        return sig;
    }
    size_t len = typeLength(text, pos);
    // The result must use up the rest of the text, so "(I)ZZ" is refused.
    if (len == 0 || pos + len != text.size()) return std::nullopt;
    sig.returnType_ = std::string(text.substr(pos, len));
    sig.returnKind_ = kindOf(sig.returnType_);
    return sig;
}

}  // namespace engine
