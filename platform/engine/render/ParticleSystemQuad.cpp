/*
 * Turns the live particles into textured quads and submits them in one command. The base class's
 * update leads to updateParticleQuads(), which fills the front of _quads, and draw() passes on
 * exactly that part. The texture setters only store a texture rectangle in _texLo, _texHi and
 * _texRotated, which reaches the vertices at the next quad update. _quads must never be shorter
 * than the live particle count, which initWithTotalParticles() and setTotalParticles() see to.
 */
#include "engine/render/ParticleSystemQuad.h"

#include <cmath>
#include <cstdio>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Shared body of the factories, which differ only in the init call. Success hands the creator's
// reference to the autorelease pool, while failure releases it at once and returns null. The last
// line has no semicolon because the place of use supplies it.
#define ENGINE_PSQ_CREATE(call)           \
    auto* p = new ParticleSystemQuad();   \
    if (p->call) {                        \
        p->autorelease();                 \
        return p;                         \
    }                                     \
    p->release();                         \
    return nullptr

ParticleSystemQuad* ParticleSystemQuad::create() { ENGINE_PSQ_CREATE(init()); }
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) { ENGINE_PSQ_CREATE(initWithFile(plistFile)); }
ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary, const std::string& dirname) {
    ENGINE_PSQ_CREATE(initWithDictionary(dictionary, dirname));
}
ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int n) { ENGINE_PSQ_CREATE(initWithTotalParticles(n)); }
#undef ENGINE_PSQ_CREATE

ParticleSystemQuad::ParticleSystemQuad() = default;

bool ParticleSystemQuad::initWithTotalParticles(int n) {
    // The base goes first so that a count it refuses never reaches the allocation below.
    if (!ParticleSystem::initWithTotalParticles(n)) return false;
    _quads.assign(static_cast<size_t>(n), V3F_C4B_T2F_Quad{});
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

void ParticleSystemQuad::setTotalParticles(int total) {
    ParticleSystem::setTotalParticles(total);
    // Grows but never shrinks. With 150 quads, an allocation of 200 extends the buffer to 200, and
    // a later total of 50 leaves it there.
    if (static_cast<size_t>(_allocatedParticles) > _quads.size()) _quads.resize(static_cast<size_t>(_allocatedParticles));
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    ParticleSystem::setTexture(texture);
    // The content size is divided by the pixel size, so padding is left out: content 100 wide in a
    // 128 pixel texture ends at u = 0.78. A null texture leaves the old coordinates in place.
    if (texture) initTexCoordsWithRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    // Calls the base version by name, since this class's own setTexture() would first set
    // coordinates for the whole texture.
    ParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    ParticleSystem::setTexture(frame->getTexture());
    initTexCoordsWithRect(frame->getRect(), frame->isRotated());
}

void ParticleSystemQuad::initTexCoordsWithRect(const Rect& rect, bool rotated) {
    // Avoids dividing by zero. The previous coordinates stay in force.
    if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return;
    const float w = static_cast<float>(_texture->getPixelsWide()), h = static_cast<float>(_texture->getPixelsHigh());
    // A rotated picture takes its height across the texture and its width down it.
    const float across = rotated ? rect.size.height : rect.size.width;
    // A rotated picture of 30 by 10 covers 10 across and 30 down.
    const float down = rotated ? rect.size.width : rect.size.height;
    _texLo = {rect.origin.x / w, rect.origin.y / h};
    _texHi = {(rect.origin.x + across) / w, (rect.origin.y + down) / h};
    _texRotated = rotated;
}

void ParticleSystemQuad::updateParticleQuads() {
    // The opacity is read here and not in draw(), so a change shows after the next quad update.
    const float op = static_cast<float>(_displayedOpacity) / 255.f;
    for (int i = 0; i < _particleCount; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        V3F_C4B_T2F_Quad& q = _quads[static_cast<size_t>(i)];
        const Vec2 c = getParticleDrawPosition(i);
        const float half = p.size / 2;
        // Converts degrees to radians. The minus sign makes positive rotation clockwise: at 90 the
        // top left corner moves to the top right.
        const float r = -p.rotation * 0.01745329252f;
        const float cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float dx, float dy) { return Vec3(c.x + dx * cr - dy * sr, c.y + dx * sr + dy * cr, 0); };
        q.bl.vertices = corner(-half, -half);
        q.br.vertices = corner(half, -half);
        q.tl.vertices = corner(-half, half);
        q.tr.vertices = corner(half, half);
        // The clamp comes before the cast, because a value above 255 would not fit the byte. A NaN
        // ends up as 0, since fmax returns its other argument.
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); };
        const float a = p.color.a * op;
        const Color4B col = _opacityModifyRGBParticles ? Color4B(byte(p.color.r * a), byte(p.color.g * a), byte(p.color.b * a), byte(a))
                                                       : Color4B(byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(a));
        for (auto* v : {&q.tl, &q.bl, &q.tr, &q.br}) v->colors = col;
        if (_texRotated) {  // the picture's left edge is the stored top edge
            q.tl.texCoords = {_texHi.u, _texLo.v};
            q.bl.texCoords = {_texLo.u, _texLo.v};
            q.tr.texCoords = {_texHi.u, _texHi.v};
            q.br.texCoords = {_texLo.u, _texHi.v};
        } else {
            // The smaller v goes to the upper corners, because the rectangle's origin is its top
            // edge in the texture.
            q.tl.texCoords = {_texLo.u, _texLo.v};
            q.bl.texCoords = {_texLo.u, _texHi.v};
            q.tr.texCoords = {_texHi.u, _texLo.v};
            q.br.texCoords = {_texHi.u, _texHi.v};
        }
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // An empty system adds no command at all.
    if (!renderer || _particleCount <= 0) return;
    _quadCommand.init(_globalZOrder, _texture, getGLProgramState(), _blendFunc, _quads.data(),
                      static_cast<std::size_t>(_particleCount), transform, flags);
    _quadCommand.setOwner(this);
    renderer->addCommand(&_quadCommand);
}

std::string ParticleSystemQuad::getDescription() const {
    char buf[96];
    // The fixed text and two integers of up to 11 characters fit in the buffer, and snprintf would
    // cut the text short before overrunning it.
    std::snprintf(buf, sizeof buf, "<ParticleSystemQuad | Tag = %d, Total Particles = %d>", _tag, _totalParticles);
    return buf;
}

}  // namespace engine
