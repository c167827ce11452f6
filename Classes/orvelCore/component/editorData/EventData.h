#pragma once

#include <string>

namespace kx {

// A scheduled call of a global particle event callback: at a percent of an
// emitter's or a particle's life, or at the start of a path point.
struct EventData {
    float callbackId = 0.0f;  // kept as read; converted back to int when used
    float percent = 0.0f;     // 0 to 100
    std::string text1;
    int intParam = 0;
    float floatParam = 0.0f;
    std::string text2;

    // The id read from the file always fits; a value beyond int (or not a
    // number) gives -1, which names no callback.
    int getCallbackId() const {
        if (!(callbackId > -2147483648.0f && callbackId < 2147483648.0f)) return -1;
        return static_cast<int>(callbackId);
    }
};

}  // namespace kx
