/*
 * Turns the particle arrays of the base emitter into textured quads and hands them to the
 * renderer. During an update, updateParticleQuads writes positions, colours and animated texture
 * coordinates into the quads, postStep copies them to the vertex buffer, and draw submits that
 * copy. With a batch node the quads live in a shared atlas from _atlasIndex on, the emitter's own
 * buffers are empty and draw does nothing. slotQuads hides this difference from the code that
 * writes quads. Whatever changes the capacity or the batch node must rebuild the buffers and keep
 * the texture coordinates filled.
 */
#include "orvelCore/effects/ParticleSystemQuadExtend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/AffineTransform.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/editorData/ParticleClipTextureData.h"
#include "orvelCore/component/editorData/ParticleDynamicTextrueData.h"

using engine::Rect;
using engine::Tex2F;
using engine::V3F_C4B_T2F_Quad;
using engine::Vec2;

namespace {

// A colour channel in 0..255 as the vertex byte (truncated, as the graphics
// library converts).
uint8_t toByte(float v) {
    // Written as a negated comparison so that NaN also ends up as 0 and never reaches the cast.
    if (!(v > 0.f)) return 0;
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(v);
}

void setTexCoords(V3F_C4B_T2F_Quad& q, float left, float top, float right, float bottom) {
    q.tl.texCoords = {left, top};
    q.bl.texCoords = {left, bottom};
    q.tr.texCoords = {right, top};
    q.br.texCoords = {right, bottom};
}

}  // namespace

// The result is autoreleased, so a caller that keeps it has to retain it or add it to a parent; a
// failed init gives nullptr.
ParticleSystemQuadExtend* ParticleSystemQuadExtend::create() {
    auto* p = new ParticleSystemQuadExtend();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

ParticleSystemQuadExtend* ParticleSystemQuadExtend::createWithTotalParticles(int numberOfParticles) {
    auto* p = new ParticleSystemQuadExtend();
    if (p->initWithTotalParticles(numberOfParticles)) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

ParticleSystemQuadExtend::ParticleSystemQuadExtend() = default;

ParticleSystemQuadExtend::~ParticleSystemQuadExtend() {
    // The listener's callback captures this, so it must not stay registered after the emitter is
    // gone.
    if (_rendererRecreatedListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_rendererRecreatedListener);
}

// The base runs first because it sets _allocatedParticles, from which the buffers take their size.
bool ParticleSystemQuadExtend::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemExtend::initWithTotalParticles(numberOfParticles)) return false;
    allocMemory();
    setupIndices();
    setupVBO();
    setGLProgramState(engine::GLProgramState::getOrCreateWithGLProgramName(
        engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // The test keeps a second init from registering another listener and losing the first.
    if (!_rendererRecreatedListener)
        _rendererRecreatedListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            engine::Renderer::EVENT_RENDERER_RECREATED, [this](engine::EventCustom*) { listenRendererRecreated(); });
    return true;
}

// Resets the quads to zero, texture coordinates included, so a caller has to fill those again or
// copy older quads in.
void ParticleSystemQuadExtend::allocMemory() {
    const size_t n = static_cast<size_t>(_allocatedParticles);
    _quads.assign(n, V3F_C4B_T2F_Quad{});
    _indices.assign(n * 6, 0);
}

// Gives each quad two triangles over its four vertices: slot 2 gets 8, 9, 10 and 11, 10, 9. The
// indices have 16 bits, which reaches up to slot 16383.
void ParticleSystemQuadExtend::setupIndices() {
    for (size_t i = 0; i < _quads.size(); ++i) {
        const auto b = static_cast<GLushort>(i * 4);
        GLushort* six = &_indices[i * 6];
        six[0] = b;
        six[1] = static_cast<GLushort>(b + 1);
        six[2] = static_cast<GLushort>(b + 2);
        six[3] = static_cast<GLushort>(b + 3);
        six[4] = static_cast<GLushort>(b + 2);
        six[5] = static_cast<GLushort>(b + 1);
    }
}

// The vertex buffer is a copy of the quads, so this has to run after they are filled.
void ParticleSystemQuadExtend::setupVBO() { _vertexBuffer = _quads; }

void ParticleSystemQuadExtend::listenRendererRecreated() {
    // The graphics context was made again: its buffers are set up anew.
    if (!_batchNode) setupVBO();
}

void ParticleSystemQuadExtend::setTotalParticles(int totalParticles) {
    const int before = _allocatedParticles;
    ParticleSystemExtend::setTotalParticles(totalParticles);
    // Without a change of capacity the buffers still fit, and rebuilding them would wipe the
    // quads.
    if (_allocatedParticles == before) return;
    if (_batchNode) {
        // The atlas must reach to the end of this emitter's range: an index of 100 and 50
        // particles need 150 quads. slotQuads refuses a shorter atlas.
        const size_t needed = static_cast<size_t>(std::max(0, _atlasIndex)) + static_cast<size_t>(_allocatedParticles);
        if (_batchNode->getCapacity() < needed) _batchNode->resizeCapacity(needed);
        if (_batchNode->getTotalQuads() < needed)
            _batchNode->fillWithEmptyQuadsFromIndex(_batchNode->getTotalQuads(), needed - _batchNode->getTotalQuads());
    } else {
        allocMemory();
        setupIndices();
        setupVBO();
    }
    // Newly made quads have no texture coordinates yet.
    if (_texture) initTexCoordsWithRect(Rect(Vec2::ZERO, _texture->getContentSize()));
}

// ---- Texture ------------------------------------------------------------------------

void ParticleSystemQuadExtend::setTexture(engine::Texture2D* texture) {
    if (!texture) {
        ParticleSystemExtend::setTexture(nullptr);
        return;
    }
    setTextureWithRect(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

void ParticleSystemQuadExtend::setTextureWithRect(engine::Texture2D* texture, const Rect& rect) {
    // The texture has to be set first, since the coordinates are divided by its pixel size.
    ParticleSystemExtend::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void ParticleSystemQuadExtend::setDisplayFrame(engine::SpriteFrame* spriteFrame) {
    if (!spriteFrame) return;
    setTextureWithRect(spriteFrame->getTexture(), spriteFrame->getRect());
}

// Converts a rectangle in points into 0..1 coordinates. With a scale of 2 and a texture 128 pixels
// wide, x 32 and width 32 give left 0.5 and right 1. All allocated slots are filled, not just the
// living ones, so a new particle finds its coordinates in place.
void ParticleSystemQuadExtend::initTexCoordsWithRect(const Rect& pointRect) {
    if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return;
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const float w = static_cast<float>(_texture->getPixelsWide());
    const float h = static_cast<float>(_texture->getPixelsHigh());
    const float left = pointRect.origin.x * scale / w;
    const float top = pointRect.origin.y * scale / h;
    const float right = (pointRect.origin.x + pointRect.size.width) * scale / w;
    const float bottom = (pointRect.origin.y + pointRect.size.height) * scale / h;
    V3F_C4B_T2F_Quad* quads = slotQuads();
    if (!quads) return;
    for (int i = 0; i < _allocatedParticles; ++i) setTexCoords(quads[i], left, top, right, bottom);
}

// ---- Batch atlas ------------------------------------------------------------------------

V3F_C4B_T2F_Quad* ParticleSystemQuadExtend::slotQuads() {
    if (!_batchNode) return _quads.empty() ? nullptr : _quads.data();
    const size_t needed = static_cast<size_t>(_atlasIndex) + static_cast<size_t>(_allocatedParticles);
    if (_atlasIndex < 0 || _batchNode->getTotalQuads() < needed || !_batchNode->getQuads()) return nullptr;
    return _batchNode->getQuads() + _atlasIndex;
}

void ParticleSystemQuadExtend::setBatchNode(engine::TextureAtlas* batchNode) {
    if (batchNode == _batchNode) return;
    engine::TextureAtlas* previous = _batchNode;
    // The base may drop its reference to the old atlas, but the quads are still to be copied out
    // of it. The safeRelease at the end pairs with this.
    if (previous) previous->retain();
    ParticleSystemExtend::setBatchNode(batchNode);
    if (batchNode) {
        // The quads move into the atlas, from the atlas index on.
        const size_t needed = static_cast<size_t>(std::max(0, _atlasIndex)) + static_cast<size_t>(_allocatedParticles);
        if (batchNode->getCapacity() < needed) batchNode->resizeCapacity(needed);
        // slotQuads tests the number of quads, not the capacity, so the atlas has to be filled up
        // before it is asked.
        if (batchNode->getTotalQuads() < needed)
            batchNode->fillWithEmptyQuadsFromIndex(batchNode->getTotalQuads(), needed - batchNode->getTotalQuads());
        if (V3F_C4B_T2F_Quad* into = slotQuads()) {
            const V3F_C4B_T2F_Quad* from = previous ? previous->getQuads() + _atlasIndex : _quads.data();
            if (from && _allocatedParticles > 0)
                std::memcpy(static_cast<void*>(into), from, sizeof(V3F_C4B_T2F_Quad) * static_cast<size_t>(_allocatedParticles));
        }
        // Gives the slots their atlas indices anew for the range just filled.
        resetAtlasIndices();
        _quads.clear();
        // clear alone keeps the memory; the shrink asks for it to be returned.
        _quads.shrink_to_fit();
        _indices.clear();
        _indices.shrink_to_fit();
        _vertexBuffer.clear();
        _vertexBuffer.shrink_to_fit();
    } else {
        // Back to buffers of its own.
        allocMemory();
        setupIndices();
        if (previous && previous->getQuads() && _atlasIndex >= 0 &&
            previous->getTotalQuads() >= static_cast<size_t>(_atlasIndex) + _quads.size() && !_quads.empty())
            std::memcpy(static_cast<void*>(_quads.data()), previous->getQuads() + _atlasIndex,
                        sizeof(V3F_C4B_T2F_Quad) * _quads.size());
        // Runs last so that the vertex buffer receives the copied quads.
        setupVBO();
    }
    engine::safeRelease(previous);
}

// ---- Filling and drawing ------------------------------------------------------------------

void ParticleSystemQuadExtend::setAnimatedFrame(V3F_C4B_T2F_Quad& quad, int frame) const {
    if (!_animatedRects.empty()) {
        // A frame outside the kept rectangles keeps what the quad shows.
        if (frame < 0 || frame >= static_cast<int>(_animatedRects.size()) || !_texture) return;
        const float w = static_cast<float>(_texture->getPixelsWide());
        const float h = static_cast<float>(_texture->getPixelsHigh());
        if (w <= 0.f || h <= 0.f) return;
        const kx::PackedInfo::Rect& r = _animatedRects[static_cast<size_t>(frame)];
        setTexCoords(quad, static_cast<float>(r.x) / w, static_cast<float>(r.y) / h,
                     static_cast<float>(r.x + r.width) / w, static_cast<float>(r.y + r.height) / h);
        return;
    }
    // A grid without cells, or a frame outside it, keeps what the quad shows.
    const int columns = _clipTexture->columns, rows = _clipTexture->rows;
    // The product is computed in long long so that large grid sizes cannot overflow an int.
    if (columns <= 0 || rows <= 0 || frame < 0 || static_cast<long long>(frame) >= static_cast<long long>(columns) * rows)
        return;
    // With 4 columns and 2 rows, frame 5 is column 1 of row 1 and covers 0.25 to 0.5 across and
    // 0.5 to 1 down.
    const int column = frame % columns, row = frame / columns;
    const float cw = 1.f / static_cast<float>(columns), ch = 1.f / static_cast<float>(rows);
    setTexCoords(quad, static_cast<float>(column) * cw, static_cast<float>(row) * ch,
                 static_cast<float>(column + 1) * cw, static_cast<float>(row + 1) * ch);
}

// Rebuilds the quads of the living particles from the arrays. The animation part counts calls, not
// seconds, so an extra call also moves the animation forward.
void ParticleSystemQuadExtend::updateParticleQuads() {
    const int count = _particleCount;
    if (count <= 0) return;
    V3F_C4B_T2F_Quad* quads = slotQuads();
    if (!quads) return;
    ParticleDataExtend& d = _particleData;
    if (!_agePercentsFresh) computeAgePercents();

    // 1. The drawing point of each particle, by position type.
    Vec2 shiftNow;  // subtracted from every start point's shift
    engine::AffineTransform worldToNode;
    if (_positionType == PositionType::FREE) {
        // One walk up the parents for both transforms.
        const engine::Mat4 toWorld = getNodeToWorldTransform();
        worldToNode = engine::Mat4ToAffineTransform(toWorld.getInversed());
        shiftNow = engine::PointApplyAffineTransform(toWorld.transformPoint(Vec2::ZERO), worldToNode);
    }
    // The node transform is passed along in draw, which an emitter in an atlas does not use, so
    // its position is added to the vertices here.
    const Vec2 batchOffset = _batchNode ? _position : Vec2::ZERO;

    // 2. The extent and 3. the angle, per particle; 4. the colour bytes.
    const bool single = !_separateSize;
    kx::ExtendParticleData::TimeLineChecker& sizeLine = _checkers[TL_SIZE_FACTOR];
    kx::ExtendParticleData::TimeLineChecker& widthLine = _checkers[TL_WIDTH_FACTOR];
    kx::ExtendParticleData::TimeLineChecker& heightLine = _checkers[TL_HEIGHT_FACTOR];
    const bool headingAngle = _emitterMode == Mode::RADIUS && _radiusRotationIsDir;
    const float op = static_cast<float>(_displayedOpacity) / 255.f;
    const float red = _displayedColor.r, green = _displayedColor.g, blue = _displayedColor.b;
    const bool modifyRGB = _opacityModifyRGB;

    for (int i = 0; i < count; ++i) {
        // A particle's atlas index counts from this emitter's first quad, not from the start of
        // the atlas.
        V3F_C4B_T2F_Quad& q = quads[_batchNode ? d.atlasIndex[i] : i];

        Vec2 at(d.posx[i], d.posy[i]);
        if (_positionType == PositionType::FREE) {
            const float sx = d.startPosX[i], sy = d.startPosY[i];
            // The start point is taken as a world point and brought into the node's present space.
            // If an unrotated, unscaled emitter has moved 10 to the right since the birth, it
            // becomes (-10, 0), and the particle is drawn 10 further left and so stays put in the
            // world.
            const Vec2 start(worldToNode.a * sx + worldToNode.c * sy + worldToNode.tx,
                             worldToNode.b * sx + worldToNode.d * sy + worldToNode.ty);
            at -= shiftNow - start;
        } else if (_positionType == PositionType::RELATIVE) {
            // Here the emitter's movement is measured within its parent, so particles stay behind
            // when the emitter moves but go along when the parent does.
            at -= _position - Vec2(d.startPosX[i], d.startPosY[i]);
        }
        at += batchOffset;

        float w, h;
        if (single) {
            // The time line is a percent of the current size: 40 at a factor of 50 is drawn 20
            // wide and high.
            w = h = d.size[i] * particleLine(sizeLine, i) / 100.f;
        } else {
            w = d.width[i] * particleLine(widthLine, i) / 100.f;
            h = d.height[i] * particleLine(heightLine, i) / 100.f;
        }

        float degrees;
        if (headingAngle) {
            // Measured clockwise from +y along the last movement; a step to the right gives about
            // 90, and the quarter turn added below makes it 180.
            degrees = std::atan2(d.posx[i] - d.previousX[i], d.posy[i] - d.previousY[i]) * 180.f / 3.14f;
            if (degrees < 0.f) degrees += 360.f;
            degrees += 90.f;
        } else {
            degrees = d.rotation[i];
        }
        const float hw = w * 0.5f, hh = h * 0.5f;
        // An unrotated quad needs no sine and cosine.
        if (degrees != 0.f) {
            const float a = degrees * 0.01745329252f;
            const float cr = std::cos(a), sr = std::sin(a);
            // (dx, dy) turned clockwise: (dx cos + dy sin, dy cos - dx sin).
            auto corner = [&](float dx, float dy) {
                return engine::Vec3(at.x + dx * cr + dy * sr, at.y + dy * cr - dx * sr, 0.f);
            };
            q.tl.vertices = corner(-hw, hh);
            q.bl.vertices = corner(-hw, -hh);
            q.tr.vertices = corner(hw, hh);
            q.br.vertices = corner(hw, -hh);
        } else {
            q.tl.vertices = engine::Vec3(at.x - hw, at.y + hh, 0.f);
            q.bl.vertices = engine::Vec3(at.x - hw, at.y - hh, 0.f);
            q.tr.vertices = engine::Vec3(at.x + hw, at.y + hh, 0.f);
            q.br.vertices = engine::Vec3(at.x + hw, at.y - hh, 0.f);
        }

        // Combines the particle's alpha with the node's displayed opacity: 0.5 at an opacity of
        // 255 gives the byte 127.
        const float alpha = d.colorA[i] * op;
        engine::Color4B colour;
        // With _opacityModifyRGB the colour is multiplied by alpha beforehand, so full red at
        // alpha 0.5 is stored as 127. Otherwise the particle's 0..1 channels scale the node's
        // 0..255 colour and alpha is stored apart.
        if (modifyRGB)
            colour = engine::Color4B(toByte(d.colorR[i] * alpha * 255.f), toByte(d.colorG[i] * alpha * 255.f),
                                     toByte(d.colorB[i] * alpha * 255.f), toByte(alpha * 255.f));
        else
            colour = engine::Color4B(toByte(d.colorR[i] * red), toByte(d.colorG[i] * green),
                                     toByte(d.colorB[i] * blue), toByte(alpha * 255.f));
        q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = colour;
    }

    // 5. The animated texture's frames.
    if (!_dynamicTexture || _dynamicTexture->frames.empty() || !_clipTexture) return;
    const auto& frames = _dynamicTexture->frames;
    const int n = static_cast<int>(frames.size());
    const int mode = _dynamicTexture->playMode;
    for (int i = 0; i < count; ++i) {
        int& position = d.animFrame[i];
        int& left = d.animFramesLeft[i];
        // A stored position may not fit the present frame list, so it starts over instead of
        // reading outside it.
        if (position < 0 || position >= n) position = 0;
        const kx::ParticleDynamicSequenceData& frame = frames[static_cast<size_t>(position)];
        // The countdown equals the full duration in the first update of a frame, so the
        // coordinates are written once per frame and then left alone.
        if (left == frame.duration) setAnimatedFrame(quads[_batchNode ? d.atlasIndex[i] : i], frame.frame);
        if (mode == 0) {
            // A duration of 3 counts 3, 2, 1 and moves on in the third update; a duration of 0 or
            // less still shows for one update.
            if (--left <= 0) {
                // The remainder takes the sequence from its last frame back to the first.
                position = (position + 1) % n;
                left = frames[static_cast<size_t>(position)].duration;
            }
        } else if (mode == 1) {
            // Once: the last frame stays, with -1 frames left.
            if (left >= 0 && --left <= 0) {
                if (position + 1 < n) {
                    ++position;
                    left = frames[static_cast<size_t>(position)].duration;
                } else {
                    left = -1;
                }
            }
        } else if (left == frame.duration) {
            // The start frame only: set once.
            left = frame.duration - 1;
        }
    }
}

void ParticleSystemQuadExtend::postStep() {
    if (_batchNode) return;
    // The sizes must agree before the copy below, which writes as many bytes as there are quads.
    if (_vertexBuffer.size() != _quads.size()) _vertexBuffer.resize(_quads.size());
    if (!_quads.empty())
        std::memcpy(static_cast<void*>(_vertexBuffer.data()), _quads.data(), sizeof(V3F_C4B_T2F_Quad) * _quads.size());
}

// The living particles fill the first slots without gaps, so a count from the start of the buffer
// is enough. It is capped at the buffer's size in case the two differ.
void ParticleSystemQuadExtend::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!renderer || _batchNode || _particleCount <= 0) return;
    const size_t count = std::min(static_cast<size_t>(_particleCount), _vertexBuffer.size());
    if (count == 0) return;
    _quadCommand.init(_globalZOrder, _texture, getGLProgramState(), _blendFunc, _vertexBuffer.data(), count, transform,
                      flags);
    _quadCommand.setOwner(this);
    // The renderer gets the address of the command, which is therefore a member and not a local
    // that would end with this call.
    renderer->addCommand(&_quadCommand);
}

std::string ParticleSystemQuadExtend::getDescription() const {
    char text[96];
    // snprintf cuts text that is too long and still terminates it.
    std::snprintf(text, sizeof text, "<ParticleSystemQuadExtend | Tag = %d, Total Particles = %d>", _tag,
                  _totalParticles);
    return text;
}
