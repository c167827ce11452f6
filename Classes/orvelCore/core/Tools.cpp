/*
 * Collects stateless text helpers and screen capture. The number conversions all go through two
 * stream templates, and both screenshot overloads end in drawInto, differing in whether the
 * texture is created or supplied by the caller.
 */
#include "orvelCore/core/Tools.h"

#include <cstdio>
#include <sstream>

#include "engine/base/Mat4.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "orvelCore/core/GlobleConfig.h"

namespace kx {

namespace {

// Reads a leading number and ignores what follows: "12abc" gives 12. Text without a number, or a
// value out of the type's range, gives 0.
template <class T>
T parse(const std::string& text) {
    std::istringstream in(text);
    T value = 0;
    in >> value;
    return in.fail() ? T(0) : value;
}

// Uses the stream's default precision, so a float keeps six significant digits: 1234567 becomes
// "1.23457e+06".
template <class T>
std::string format(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::vector<std::string> Tools::split(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> out;
    split(text, delimiters, out);
    return out;
}

// Each character of delimiters separates on its own, and empty pieces are kept: "a,,b" split at
// "," gives "a", "" and "b". Pieces are appended to out, which is not cleared. Empty text gives
// one empty piece, and empty delimiters give the whole text.
void Tools::split(const std::string& text, const std::string& delimiters, std::vector<std::string>& out) {
    size_t start = 0;
    while (true) {
        size_t at = delimiters.empty() ? std::string::npos : text.find_first_of(delimiters, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

int Tools::toInt(const std::string& text) { return parse<int>(text); }
uint32_t Tools::toUInt(const std::string& text) { return parse<uint32_t>(text); }
uint64_t Tools::toUInt64(const std::string& text) { return parse<uint64_t>(text); }
float Tools::toFloat(const std::string& text) { return parse<float>(text); }

std::string Tools::toString(int value) { return format(value); }
std::string Tools::toString(uint16_t value) { return format(value); }
std::string Tools::toString(uint32_t value) { return format(value); }
std::string Tools::toString(uint64_t value) { return format(value); }
std::string Tools::toString(float value) { return format(value); }

std::string& Tools::replace_all(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern would match at every position, and the size arithmetic below needs at least
    // one character.
    if (from.empty()) return text;
    if (to.find(from) != std::string::npos) {
        // Repeating would never end: replace each original occurrence once.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }
    // No occurrence starts before the previous one, so the search for the
    // next may resume just before it: the same result as starting at 0.
    size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps back because a replacement can join its neighbours into a new match. Removing "ab"
        // from "aabb" finds it at 1 and leaves "ab"; resuming at 0 finds that one too, and the
        // result is empty.
        size_t resume = at >= from.size() - 1 ? at - (from.size() - 1) : 0;
        at = text.find(from, resume);
    }
    return text;
}

// Flips y within the design height and leaves x alone: at height 640, y 100 becomes 540. Applying
// it twice gives the original point.
engine::Vec2 Tools::ConvertPointFromGL(const engine::Vec2& point) {
    return engine::Vec2(point.x, SingletonT<GlobleConfig>::getInstance()->designSize.height - point.y);
}

engine::RenderTexture* Tools::screenShot(bool save, const ScreenShotCallback& callback, engine::Node* node,
                                         engine::Texture2D::PixelFormat format) {
    static int counter = 0;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    auto* texture = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height), format);
    if (!texture) return nullptr;
    drawInto(texture, save, callback, node, counter);
    return texture;
}

engine::RenderTexture* Tools::screenShot(engine::RenderTexture* texture, bool save, const ScreenShotCallback& callback,
                                         engine::Node* node) {
    static int counter = 0;
    if (!texture) return nullptr;
    drawInto(texture, save, callback, node, counter);
    return texture;
}

// The drawing must lie between beginWithClear and end to land in the texture, which starts fully
// transparent. Without a node the running scene is drawn; if there is none either, the texture
// stays blank.
void Tools::drawInto(engine::RenderTexture* texture, bool save, const ScreenShotCallback& callback,
                     engine::Node* node, int& counter) {
    auto* director = engine::Director::getInstance();
    texture->beginWithClear(0.f, 0.f, 0.f, 0.f);
    engine::Node* subject = node ? node : director->getRunningScene();
    if (subject) subject->visit(director->getRenderer(), engine::Mat4::IDENTITY, 0);
    texture->end();
    if (save) {
        char name[32];
        // The counter advances only when saving, so names run on without gaps from
        // ScreenShot_0001.png. Beyond 9999 the number simply grows wider, and the buffer holds any
        // int.
        std::snprintf(name, sizeof name, "ScreenShot_%04d.png", ++counter);
        texture->saveToFile(name, true, callback);
    } else if (callback) {
        // Without saving, the callback runs before this method returns and gets an empty file
        // name.
        callback(texture, std::string());
    }
}

}  // namespace kx
