#pragma once

#include <string>
#include <vector>

#include "engine/render/GLConstants.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace engine {
class EventListenerCustom;
class SpriteFrame;
}  // namespace engine

// The emitter that draws: one textured quad per particle, all of them in one
// quad command with the position-texture-colour program (no model-view
// matrix in the shader; the command carries the transform).
//
// Per particle slot a quad of four vertices (top-left, bottom-left,
// top-right, bottom-right) and six indices (b, b+1, b+2, b+3, b+2, b+1 for
// b = 4 x slot). The update fills the quads; postStep uploads all of them to
// the vertex buffer the draw command reads, which is rebuilt when the
// renderer is recreated. With a batch atlas set the quads live in the atlas
// instead (from the atlas index on) and the emitter draws nothing itself.
class ParticleSystemQuadExtend : public ParticleSystemExtend {
public:
    // A capacity of 1 until a record is bound.
    static ParticleSystemQuadExtend* create();
    static ParticleSystemQuadExtend* createWithTotalParticles(int numberOfParticles);

    ~ParticleSystemQuadExtend() override;

    bool initWithTotalParticles(int numberOfParticles) override;
    void setTotalParticles(int totalParticles) override;
    void setTexture(engine::Texture2D* texture) override;
    // The texture and the rectangle of it that every particle shows.
    void setTextureWithRect(engine::Texture2D* texture, const engine::Rect& rect) override;
    // The frame's texture and rectangle.
    void setDisplayFrame(engine::SpriteFrame* spriteFrame);
    // Every quad shows this rectangle (in points; scaled by the content scale
    // factor) of the texture.
    void initTexCoordsWithRect(const engine::Rect& rect);
    void setBatchNode(engine::TextureAtlas* batchNode) override;

    void updateParticleQuads() override;
    void postStep() override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    // "<ParticleSystemQuadExtend | Tag = %d, Total Particles = %d>"
    std::string getDescription() const;

    // The emitter's own quads and indices, one per allocated slot (empty while
    // a batch atlas holds them), and what the last postStep uploaded.
    const std::vector<engine::V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }
    const std::vector<GLushort>& getIndices() const { return _indices; }
    const std::vector<engine::V3F_C4B_T2F_Quad>& getVertexBuffer() const { return _vertexBuffer; }

protected:
    ParticleSystemQuadExtend();

    // The quads of the slots: the own ones or those in the batch atlas.
    engine::V3F_C4B_T2F_Quad* slotQuads();
    void allocMemory();
    void setupIndices();
    // Uploads every quad to the vertex buffer (the renderer's copy).
    void setupVBO();
    void listenRendererRecreated();
    void setAnimatedFrame(engine::V3F_C4B_T2F_Quad& quad, int frame) const;

    std::vector<engine::V3F_C4B_T2F_Quad> _quads;
    std::vector<GLushort> _indices;
    std::vector<engine::V3F_C4B_T2F_Quad> _vertexBuffer;
    engine::QuadCommand _quadCommand;
    engine::EventListenerCustom* _rendererRecreatedListener = nullptr;
};
