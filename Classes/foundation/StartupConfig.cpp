/*
 * Reads the start-up sizes from a JSON text, sorts the screen into a shape class by its aspect
 * ratio, and maps design coordinates to the real frame by that class. The two convert methods use
 * neither size read from the JSON: they take the live GL view's frame and the design size in
 * GlobleConfig. Call init once the GL view exists and before converting, because the type it
 * stores decides which axis is fitted.
 */
#include "foundation/StartupConfig.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "foundation/RapidJsonUtils.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/GlobleConfig.h"

void StartupConfig::initStartupConfig() {
    initStartupConfigFromText(engine::FileUtils::getInstance()->getStringFromFile(kFileName), kFileName);
}

void StartupConfig::initStartupConfigFromText(const std::string& text, const std::string& path) {
    rapidjson::Document doc;
    // An empty text is never parsed, so doc stays a null value and the object test below ends the
    // method.
    const bool parsed = !text.empty() && rapidjson::Utils::read(text, doc);
    // Not an error (the defaults stand), but a damaged file is worth a line.
    if (!path.empty()) kx::DataFileReport::checkJson(path, text, doc, kx::DataFileReport::JsonTop::Object);
    if (!parsed || !doc.IsObject()) return;
    auto readNumber = [&doc](const char* name, float& out) {
        auto it = doc.FindMember(name);
        // The end test must come first, since a missing member has no value to look at.
        if (it != doc.MemberEnd() && it->value.IsNumber()) out = static_cast<float>(it->value.GetDouble());
    };
    readNumber("designResolutionSize_w", _designSize.width);
    readNumber("designResolutionSize_h", _designSize.height);
    readNumber("frameSize_w", _frameSize.width);
    readNumber("frameSize_h", _frameSize.height);
}

StartupConfig::ResolutonType StartupConfig::classify(float frameWidth, float frameHeight, ResolutonType current) {
    // Guards the division below.
    if (frameWidth <= 0.f) return current;
    float ratio = frameHeight / frameWidth;
    // Tested from the tallest down, so each test needs only its lower bound: 1920 / 1080 is about
    // 1.78, fails 2.0 and gives Ratio17To20.
    if (ratio >= 2.0f) return Ratio20Up;
    if (ratio >= 1.7f) return Ratio17To20;
    if (ratio >= 1.6f) return Ratio16To17;
    if (ratio >= 1.3f) return Ratio13To16;
    return current;
}

void StartupConfig::init() {
    auto* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    engine::Size frame = view->getFrameSize();
    _resolutionType = classify(frame.width, frame.height, _resolutionType);
}

engine::Rect StartupConfig::convertToAdaptiveRect(const engine::Rect& r) const {
    auto* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return r;
    engine::Size frame = view->getFrameSize();
    const auto& design = kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize;
    if (design.width <= 0.f || design.height <= 0.f) return r;
    if (usesFixedHeight(_resolutionType)) {
        // The design fills the height and is centred across. A 720x1280 design in a 1200x1920
        // frame gives s = 1.5 and a side margin of (1200 - 1080) / 2 = 60, so x = 10 lands at 75.
        float s = frame.height / design.height;
        return engine::Rect((frame.width - design.width * s) * 0.5f + s * r.origin.x, s * r.origin.y,
                            r.size.width * s, r.size.height * s);
    }
    float s = frame.width / design.width;
    return engine::Rect(s * r.origin.x, (frame.height - design.height * s) * 0.5f + s * r.origin.y,
                        r.size.width * s, r.size.height * s);
}

engine::Vec2 StartupConfig::convertToAdaptivePos(const engine::Size& size) const {
    auto* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return engine::Vec2(0.f, 0.f);
    engine::Size frame = view->getFrameSize();
    const auto& design = kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize;
    if (design.width <= 0.f || design.height <= 0.f || frame.width <= 0.f || frame.height <= 0.f)
        return engine::Vec2(0.f, 0.f);
    if (usesFixedHeight(_resolutionType)) {
        // The frame's width in design units: 1200 / (1920 / 1280) = 800, so a size 720 wide gives
        // x = -40.
        float visibleWidth = frame.width / (frame.height / design.height);
        return engine::Vec2((size.width - visibleWidth) * 0.5f, (size.height - design.height) * 0.5f);
    }
    float visibleHeight = frame.height / (frame.width / design.width);
    return engine::Vec2((size.width - design.width) * 0.5f, (size.height - visibleHeight) * 0.5f);
}
