#pragma once
// A parsed JNI method signature such as "(Ljava/lang/String;I)Z".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JniSignature {
public:
    // Parses a method signature. Gives nothing when the text is not a
    // well-formed method signature (void is only allowed as the result).
    static std::optional<JniSignature> parse(std::string_view text);

    // The kind letter of each parameter: Z B C S I J F D, or L for any
    // reference (objects and arrays alike).
    const std::vector<char>& parameterKinds() const { return kinds_; }
    // The full type descriptor of each parameter ("I", "Ljava/lang/String;").
    const std::vector<std::string>& parameterTypes() const { return types_; }
    // The kind letter of the result (V for void, L for any reference).
    char returnKind() const { return returnKind_; }
    const std::string& returnType() const { return returnType_; }
    // The text between the parentheses.
    const std::string& parameterText() const { return parameterText_; }

private:
    std::vector<char> kinds_;
    std::vector<std::string> types_;
    char returnKind_ = 'V';
    std::string returnType_;
    std::string parameterText_;
};

}  // namespace engine
