#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "orvelCore/core/SingletonT.h"

// Start-up configuration: the design and frame sizes from
// "startupConfig.json" and the screen class from the frame's aspect ratio.
class StartupConfig {
public:
    enum ResolutonType : int {
        Ratio17To20 = 0,  // height/width in [1.7, 2.0), also the start value
        Ratio16To17 = 1,  // [1.6, 1.7)
        Ratio20Up = 2,    // 2.0 or more
        Ratio13To16 = 3,  // [1.3, 1.6)
        RatioOther = 4,   // only set by setResolutionType
    };

    static constexpr const char* kFileName = "startupConfig.json";

    // Reads "startupConfig.json" through the file utilities. A missing,
    // empty or malformed file, or a root that is not an object, keeps the
    // defaults (a file that is there but damaged is logged); each member
    // present and numeric replaces its default.
    void initStartupConfig();
    // Parses the given text as the file would be parsed; `path` names its
    // file in the damage line ("" logs nothing).
    void initStartupConfigFromText(const std::string& text, const std::string& path = std::string());

    // Classifies the GL view's frame by height / width and stores the type.
    void init();
    void initResolutionType() { init(); }
    // The classification itself: the type for a frame, or `current` when the
    // ratio is below 1.3.
    static ResolutonType classify(float frameWidth, float frameHeight, ResolutonType current);
    // True when the type lays the design out with a fixed height (types 1 and 3).
    static bool usesFixedHeight(ResolutonType type) { return type == Ratio16To17 || type == Ratio13To16; }

    ResolutonType getResolutionType() const { return _resolutionType; }
    void setResolutionType(ResolutonType type) { _resolutionType = type; }

    void setCommandLine(int number, const std::string& text) {
        _commandLineNumber = number;
        _commandLineText = text;
    }

    const engine::Size& getDesignSize() const { return _designSize; }
    const engine::Size& getFrameSize() const { return _frameSize; }

    // Screen-fitting helpers over the GL view's frame size and the design
    // size held in the global configuration.
    engine::Rect convertToAdaptiveRect(const engine::Rect& rect) const;
    engine::Vec2 convertToAdaptivePos(const engine::Size& size) const;

private:
    ResolutonType _resolutionType = Ratio17To20;
    int _commandLineNumber = -1;
    std::string _commandLineText;
    engine::Size _designSize{720.f, 1280.f};
    engine::Size _frameSize{720.f, 1280.f};
};
