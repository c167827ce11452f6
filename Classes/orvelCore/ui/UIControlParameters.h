#pragma once

#include <string>

#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Reads a control's parameters by position from the form system's value
// pools. A position the definition does not have reads as 0, 0.0 or an
// empty text, as an index missing from its pool does.
class UIControlParameters {
public:
    explicit UIControlParameters(const UISourceControlData& data) : _data(data) {}

    int intAt(int position) const;
    // intAt, or `fallback` for a position past the definition's parameters.
    int intOr(int position, int fallback) const {
        return position >= 0 && static_cast<size_t>(position) < count() ? intAt(position) : fallback;
    }
    unsigned int uintAt(int position) const;
    float floatAt(int position) const;
    const std::string& textAt(int position) const;
    // A text where the editor's "empty" stands for no value (image names,
    // say): an empty text then.
    std::string optionalTextAt(int position) const;
    // intAt(position) == 1: the editor's switches.
    bool isOn(int position) const { return intAt(position) == 1; }
    size_t count() const { return _data.dataIndices.size(); }

    // What the editor writes for a text parameter left without value.
    static constexpr const char* kNoValue = "empty";

private:
    int indexAt(int position) const;

    const UISourceControlData& _data;
};

}  // namespace kx
