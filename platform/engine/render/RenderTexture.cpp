#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
std::atomic<int> gNextTarget{1};

float factor(GLenum f, const float* src, const float* dst, int ch) {
    switch (f) {
        case GL_ZERO: return 0.f;
        case GL_ONE: return 1.f;
        case GL_SRC_COLOR: return src[ch];
        case GL_ONE_MINUS_SRC_COLOR: return 1.f - src[ch];
        case GL_SRC_ALPHA: return src[3];
        case GL_ONE_MINUS_SRC_ALPHA: return 1.f - src[3];
        case GL_DST_ALPHA: return dst[3];
        case GL_ONE_MINUS_DST_ALPHA: return 1.f - dst[3];
        case GL_DST_COLOR: return dst[ch];
        case GL_ONE_MINUS_DST_COLOR: return 1.f - dst[ch];
        default: return 1.f;
    }
}

int wrapIndex(float coord, int size, GLuint mode) {
    float t = coord * static_cast<float>(size);
    if (!std::isfinite(t)) return 0;
    long i = static_cast<long>(std::floor(t));
    if (mode == GL_CLAMP_TO_BORDER && (i < 0 || i >= size)) return -1;  // the border colour
    if (mode == GL_REPEAT || mode == GL_MIRRORED_REPEAT) {
        long m = i % size;
        if (m < 0) m += size;
        if (mode == GL_MIRRORED_REPEAT && ((i < 0 ? -i - 1 : i) / size) % 2 == 1) m = size - 1 - m;
        return static_cast<int>(m);
    }
    return static_cast<int>(std::clamp<long>(i, 0, size - 1));
}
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
    r->addCommand(&_groupCommand);
    r->pushGroup(_groupCommand.getRenderQueueID());
    _beginCommand.init(_globalZOrder);
    _beginCommand.func = [this, r] { r->beginTarget(this, this); };
    r->addCommand(&_beginCommand);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 0, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) {
    begin();
    _pendingClear = Color4F(r, g, b, a);
    _clearCommand.init(_globalZOrder);
    _clearCommand.func = [this] { fill(_pendingClear); };
    renderer()->addCommand(&_clearCommand);
}

void RenderTexture::end() {
    Renderer* r = renderer();
    _endCommand.init(_globalZOrder);
    _endCommand.func = [this, r] { r->endTarget(this, this); };
    r->addCommand(&_endCommand);
    r->popGroup();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::fill(const Color4F& c) {
    auto& px = _texture->getPixelsForWriting();
    auto ch = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const unsigned char rgba[4] = {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        for (int k = 0; k < 4; ++k) px[i + static_cast<size_t>(k)] = rgba[k];
}

Color4B RenderTexture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const auto& px = _texture->getPixels();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color4B(px[i], px[i + 1], px[i + 2], px[i + 3]);
}

void RenderTexture::drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                                  const Mat4& mv, Texture2D* texture, const BlendFunc& blend) {
    if (!verts || !indices || vertCount <= 0) return;
    auto& px = _texture->getPixelsForWriting();
    const int tw = texture ? texture->getPixelsWide() : 0, th = texture ? texture->getPixelsHigh() : 0;
    const bool sampled = texture && !texture->getPixels().empty() && texture != _texture;
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const V3F_C4B_T2F* v[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const int i = indices[t + k];
            if (i >= vertCount) ok = false;
            v[k] = ok ? &verts[i] : nullptr;
        }
        if (!ok) continue;
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = mv.transformPoint(v[k]->vertices);
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (!std::isfinite(area) || std::fabs(area) < 1e-6f) continue;
        const float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
        const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
        const int x0 = std::max(0, static_cast<int>(std::floor(std::max(minX, -1.f))));
        const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(std::min(maxX, float(_width)))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::max(minY, -1.f))));
        const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(std::min(maxY, float(_height)))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                const float w0 = ((p[1].x - cx) * (p[2].y - cy) - (p[2].x - cx) * (p[1].y - cy)) / area;
                const float w1 = ((p[2].x - cx) * (p[0].y - cy) - (p[0].x - cx) * (p[2].y - cy)) / area;
                const float w2 = 1.f - w0 - w1;
                if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
                float src[4];
                const Color4B* c[3] = {&v[0]->colors, &v[1]->colors, &v[2]->colors};
                src[0] = (w0 * c[0]->r + w1 * c[1]->r + w2 * c[2]->r) / 255.f;
                src[1] = (w0 * c[0]->g + w1 * c[1]->g + w2 * c[2]->g) / 255.f;
                src[2] = (w0 * c[0]->b + w1 * c[1]->b + w2 * c[2]->b) / 255.f;
                src[3] = (w0 * c[0]->a + w1 * c[1]->a + w2 * c[2]->a) / 255.f;
                if (sampled) {
                    const float u = w0 * v[0]->texCoords.u + w1 * v[1]->texCoords.u + w2 * v[2]->texCoords.u;
                    const float vv = w0 * v[0]->texCoords.v + w1 * v[1]->texCoords.v + w2 * v[2]->texCoords.v;
                    const int sx = wrapIndex(u, tw, texture->getTexParameters().wrapS);
                    const int sy = wrapIndex(vv, th, texture->getTexParameters().wrapT);
                    if (sx < 0 || sy < 0) {
                        const Color4F& b = texture->getBorderColor();
                        const float bc[4] = {b.r, b.g, b.b, b.a};
                        for (int k = 0; k < 4; ++k) src[k] *= std::clamp(bc[k], 0.f, 1.f);
                    } else {
                        const auto& tp = texture->getPixels();
                        const size_t ti = (static_cast<size_t>(sy) * static_cast<size_t>(tw) + static_cast<size_t>(sx)) * 4;
                        for (int k = 0; k < 4; ++k) src[k] *= tp[ti + static_cast<size_t>(k)] / 255.f;
                    }
                }
                const size_t di = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
                float dst[4];
                for (int k = 0; k < 4; ++k) dst[k] = px[di + static_cast<size_t>(k)] / 255.f;
                for (int k = 0; k < 4; ++k) {
                    const float out = src[k] * factor(blend.src, src, dst, k) + dst[k] * factor(blend.dst, src, dst, k);
                    px[di + static_cast<size_t>(k)] = static_cast<unsigned char>(std::lround(std::clamp(out, 0.f, 1.f) * 255.f));
                }
            }
        }
    }
}

Image* RenderTexture::newImage(bool flipImage) const {
    std::vector<unsigned char> rows(_texture->getPixels());
    if (flipImage) {
        const size_t stride = static_cast<size_t>(_width) * 4;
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
    if (endsWith(".jpg") || endsWith(".jpeg")) return queueSave(filename, false, false, std::move(callback));
    return false;
}

bool RenderTexture::saveToFile(const std::string& filename, Image::Format format, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
    if (format != Image::Format::PNG && format != Image::Format::JPG) return false;
    return queueSave(filename, format == Image::Format::PNG, isRGBA && format == Image::Format::PNG, std::move(callback));
}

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
        auto cb = _saveCallback;
        if (cb) cb(this, ok ? _saveFile : std::string());
    };
    renderer()->addCommand(&_saveCommand);
    return true;
}

void RenderTexture::visit(Renderer* r, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !r) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (_sprite) _sprite->visit(r, _modelViewTransform, flags);
    sortAllChildren();
    for (Node* child : _children) child->visit(r, _modelViewTransform, flags);
}

}  // namespace engine
