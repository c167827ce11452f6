#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Node;
class RenderTexture;
}  // namespace engine

namespace kx {

// The framework's static helpers: text splitting, number conversion, text
// replacement, the editor-to-engine point flip and screenshots.
class Tools {
public:
    // Every character of `delimiters` separates; empty pieces are kept
    // ("a,,b," gives a, "", b, ""; "" gives one empty piece).
    static std::vector<std::string> split(const std::string& text, const std::string& delimiters);
    static void split(const std::string& text, const std::string& delimiters, std::vector<std::string>& out);

    // Stream parsing: leading blanks skipped, stops at the first character
    // that cannot continue the number; 0 when nothing can be read.
    static int toInt(const std::string& text);
    static uint32_t toUInt(const std::string& text);
    static uint64_t toUInt64(const std::string& text);
    static float toFloat(const std::string& text);

    // Default stream formatting (floats with up to six significant digits).
    static std::string toString(int value);
    static std::string toString(uint16_t value);
    static std::string toString(uint32_t value);
    static std::string toString(uint64_t value);
    static std::string toString(float value);

    // Replaces `from` by `to` until none is left, searching from the start
    // each time. An empty `from` changes nothing; when `to` contains `from`
    // each occurrence of the original text is replaced once.
    static std::string& replace_all(std::string& text, const std::string& from, const std::string& to);

    // (x, design height - y): editor coordinates (y down) to engine
    // coordinates (y up) and back.
    static engine::Vec2 ConvertPointFromGL(const engine::Vec2& point);

    // Receives the picture and the saved file's full path (empty when not
    // saved or when writing failed).
    using ScreenShotCallback = std::function<void(engine::RenderTexture*, const std::string&)>;
    // Draws `node` (the running scene when null) into a new render texture
    // of the window size, cleared to transparent black. With `save` the
    // picture is written as "ScreenShot_%04d.png" (1, 2, ... per process) and
    // the callback follows once the engine has written it; otherwise the
    // callback (when given) is called at once. Null when no render texture
    // of the window size can be made.
    static engine::RenderTexture* screenShot(
        bool save, const ScreenShotCallback& callback, engine::Node* node,
        engine::Texture2D::PixelFormat format = engine::Texture2D::PixelFormat::RGBA8888);
    // The same into the given render texture (returned; null stays null).
    static engine::RenderTexture* screenShot(engine::RenderTexture* texture, bool save,
                                             const ScreenShotCallback& callback, engine::Node* node);

private:
    static void drawInto(engine::RenderTexture* texture, bool save, const ScreenShotCallback& callback,
                         engine::Node* node, int& counter);
};

}  // namespace kx
