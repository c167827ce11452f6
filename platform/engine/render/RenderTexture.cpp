/*
 * Queues drawing into a texture and carries it out later, when the renderer runs its queues.
 * begin() opens a render group and end() closes it; commands queued in between run with this
 * object as the renderer's target, and their triangles go through the software rasteriser into the
 * texture's pixels. Clearing and saving are queued too, so they take effect at the next render,
 * while getPixel() and newImage() read the pixels as they stand. A begin() needs a matching end(),
 * or later commands keep landing in the group.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cctype>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Numbers start at 1; a 0 in a draw record means that no target was pushed.
std::atomic<int> gNextTarget{1};
}  // namespace

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format, unsigned depthStencilFormat) {
    auto* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(w, h, format, depthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    rt->release();
    return nullptr;
}

RenderTexture::RenderTexture() : _number(gNextTarget++) {}

RenderTexture::~RenderTexture() {
    safeRelease(_sprite);
    safeRelease(_texture);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, unsigned) {
    // Both sides must lie in 1..4096, so the largest texture takes 4096 * 4096 * 4 = 67108864
    // bytes.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !Node::init()) return false;
    _width = w;
    _height = h;
    _texture = new Texture2D();
    if (!_texture->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, w, h, Size(float(w), float(h)))) return false;
    _texture->setPremultipliedAlpha(true);
    (void)format;  // the pixels are kept as RGBA whatever the format
    Sprite* s = Sprite::createWithTexture(_texture);
    if (!s) return false;
    s->setFlippedY(true);
    // The pixels hold colour already multiplied by alpha, so blending must not multiply by it
    // again.
    s->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    s->setOpacityModifyRGB(true);
    setSprite(s);
    setContentSize(Size(float(w), float(h)));
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) { safeAssign(_sprite, sprite); }

Renderer* RenderTexture::renderer() const { return Director::getInstance()->getRenderer(); }

void RenderTexture::begin() {
    Renderer* r = renderer();
    _groupCommand.init(_globalZOrder);
    _groupCommand.setOwner(this);
    // The group command must be queued before pushGroup(), so that it lands in the enclosing
    // queue; what follows goes to the group's own queue and runs at this command's place.
    r->addCommand(&_groupCommand);
    r->pushGroup(_groupCommand.getRenderQueueID());
    // Begin, clear and end carry the same global z and the renderer's sort is stable, so they keep
    // their queued order around drawing of that z.
    _beginCommand.init(_globalZOrder);
    _beginCommand.func = [this, r] { r->beginTarget(this, this); };
    r->addCommand(&_beginCommand);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 0, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) {
    begin();
    // The colour is read when the command runs, not now, so the last one set before the render is
    // the one painted.
    _pendingClear = Color4F(r, g, b, a);
    _clearCommand.init(_globalZOrder);
    _clearCommand.func = [this] { fill(_pendingClear); };
    renderer()->addCommand(&_clearCommand);
}

void RenderTexture::end() {
    Renderer* r = renderer();
    _endCommand.init(_globalZOrder);
    _endCommand.func = [this, r] { r->endTarget(this, this); };
    // Queued while the group is still open; after popGroup() it would land in the enclosing queue
    // instead.
    r->addCommand(&_endCommand);
    r->popGroup();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::fill(const Color4F& c) {
    auto& px = _texture->getPixelsForWriting();
    // Clamps before scaling, so out-of-range values saturate: 0.5 gives 127.5 and rounds to 128,
    // 1.7 gives 255.
    auto ch = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const unsigned char rgba[4] = {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        for (int k = 0; k < 4; ++k) px[i + static_cast<size_t>(k)] = rgba[k];
}

Color4B RenderTexture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const auto& px = _texture->getPixels();
    // Rows run from the bottom with 4 bytes a pixel: at width 10, pixel (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color4B(px[i], px[i + 1], px[i + 2], px[i + 3]);
}

SoftwareRasterizer& RenderTexture::raster() {
    // The pixels stay in place for the texture's life; follow them should they ever move.
    auto& px = _texture->getPixelsForWriting();
    if (_raster.getWidth() != _width || _raster.getHeight() != _height || _rasterPixels != px.data()) {
        _rasterPixels = px.data();
        // A buffer shorter than width * height * 4 bytes is handed over as null, so the rasteriser
        // gets no pointer to too little memory.
        _raster.setTarget(px.size() >= static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4 ? px.data() : nullptr,
                          _width, _height);
    }
    return _raster;
}

void RenderTexture::drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                                  const Mat4& mv, Texture2D* texture, const BlendFunc& blend) {
    raster().drawTriangles(verts, vertCount, indices, indexCount, mv, texture, blend, _texture);
}

void RenderTexture::beginStencil(bool inverted, float alphaThreshold) { raster().beginStencil(inverted, alphaThreshold); }
void RenderTexture::beginClippedContent() { raster().beginClippedContent(); }
void RenderTexture::endStencil() { raster().endStencil(); }

Image* RenderTexture::newImage(bool flipImage) const {
    std::vector<unsigned char> rows(_texture->getPixels());
    if (flipImage) {
        const size_t stride = static_cast<size_t>(_width) * 4;
        // Swaps rows from both ends inwards in the copy; with 5 rows, 0 and 4, then 1 and 3 change
        // places and row 2 stays.
        for (int y = 0; y < _height / 2; ++y)
            std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride),
                             rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * stride),
                             rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_height - 1 - y) * stride));
    }
    auto* img = new Image();
    if (!img->initWithRawData(rows.data(), static_cast<std::ptrdiff_t>(rows.size()), _width, _height, 8, true)) {
        img->release();
        return nullptr;
    }
    return img;
}

bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
    std::string lower = filename;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".png")) return queueSave(filename, true, isRGBA, std::move(callback));
    // JPEG has no alpha channel, so isRGBA is ignored here.
    if (endsWith(".jpg") || endsWith(".jpeg")) return queueSave(filename, false, false, std::move(callback));
    return false;
}

bool RenderTexture::saveToFile(const std::string& filename, Image::Format format, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
    if (format != Image::Format::PNG && format != Image::Format::JPG) return false;
    return queueSave(filename, format == Image::Format::PNG, isRGBA && format == Image::Format::PNG, std::move(callback));
}

// Checks the name before touching any member, so a refused call leaves an earlier pending save as
// it was. A missing extension is added: "shot" saved as PNG becomes "shot.png".
bool RenderTexture::queueSave(const std::string& filename, bool png, bool isRGBA,
                              std::function<void(RenderTexture*, const std::string&)> callback) {
    // Only below the writable folder.
    if (filename.empty() || filename[0] == '/' || filename.find("..") != std::string::npos) return false;
    _saveFile = FileUtils::getInstance()->getWritablePath() + filename;
    if (!png && !(_saveFile.size() >= 4 && (_saveFile.compare(_saveFile.size() - 4, 4, ".jpg") == 0)) &&
        !(_saveFile.size() >= 5 && _saveFile.compare(_saveFile.size() - 5, 5, ".jpeg") == 0))
        _saveFile += ".jpg";
    if (png && !(_saveFile.size() >= 4 && _saveFile.compare(_saveFile.size() - 4, 4, ".png") == 0)) _saveFile += ".png";
    _saveRGBA = isRGBA;
    _saveCallback = std::move(callback);
    _saveCommand.init(_globalZOrder);
    _saveCommand.func = [this] {
        Image* img = newImage(true);
        const bool ok = img && img->saveToFile(_saveFile, !_saveRGBA);
        if (img) img->release();
        // Called through a copy because the callback may start another save, which assigns
        // _saveCallback while the old function is still running.
        auto cb = _saveCallback;
        if (cb) cb(this, ok ? _saveFile : std::string());
    };
    renderer()->addCommand(&_saveCommand);
    return true;
}

void RenderTexture::visit(Renderer* r, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !r) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The sprite is held apart from _children, so it is visited by hand, and first, which puts
    // children of the same global z on top of it.
    if (_sprite) _sprite->visit(r, _modelViewTransform, flags);
    sortAllChildren();
    for (Node* child : _children) child->visit(r, _modelViewTransform, flags);
}

}  // namespace engine
