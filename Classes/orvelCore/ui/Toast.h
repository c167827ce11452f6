#pragma once

#include <string>

// A short text message over the running scene: a grey box with the text in
// white, at the centre of the visible area (its lower-left corner there: the
// box keeps the engine's colour-layer placement), above everything (z 9999);
// it stays for the given seconds, fades out in 0.5 s and removes itself.
class Toast {
public:
    static constexpr const char* kFont = "Arial";
    static constexpr float kFontSize = 30.f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kZOrder = 9999;

    // Nothing without a running scene.
    static void Show(const std::string& text, float seconds);

    Toast() = delete;
};
