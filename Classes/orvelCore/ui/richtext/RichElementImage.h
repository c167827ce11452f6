#pragma once

#include <cstdint>
#include <string>

#include "orvelCore/ui/richtext/RichElement.h"

namespace kx {

// An image file, at its own size or at a given width and height (-1: the
// image's own), optionally a link.
class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const engine::Color3B& color, uint8_t opacity, const std::string& filePath,
                                    const std::string& url = "");

    void setWidth(int width) { _width = width; }
    void setHeight(int height) { _height = height; }
    void setUrl(const std::string& url) { _url = url; }

    const std::string& getFilePath() const { return _filePath; }
    const std::string& getUrl() const { return _url; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

private:
    RichElementImage() : RichElement(Type::IMAGE) {}

    std::string _filePath;
    std::string _url;
    int _width = -1;
    int _height = -1;
};

}  // namespace kx
