#pragma once
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class SpriteFrame;

// A particle system that draws every particle as a textured quad, all in one quad command.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary, const std::string& dirname = "");
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    bool initWithTotalParticles(int numberOfParticles) override;
    void setTotalParticles(int total) override;
    void setTexture(Texture2D* texture) override;
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    // The frame's texture and rectangle; a rotated frame (stored turned a quarter clockwise)
    // shows upright.
    void setDisplayFrame(SpriteFrame* frame);

    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    std::string getDescription() const;

protected:
    ParticleSystemQuad();
    void updateParticleQuads() override;

private:
    void initTexCoordsWithRect(const Rect& rect, bool rotated = false);

    std::vector<V3F_C4B_T2F_Quad> _quads;
    Tex2F _texLo{0, 0}, _texHi{1, 1};
    bool _texRotated = false;
    QuadCommand _quadCommand;
};

}  // namespace engine
