#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class Texture2D;

// A list of quads that share one texture, drawn with one command. Indices outside the list are
// refused (nothing changes).
class TextureAtlas : public Ref {
public:
    static TextureAtlas* create(const std::string& file, std::size_t capacity);
    static TextureAtlas* createWithTexture(Texture2D* texture, std::size_t capacity);

    TextureAtlas();
    ~TextureAtlas() override;

    bool initWithFile(const std::string& file, std::size_t capacity);
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

    std::size_t getTotalQuads() const { return _quads.size(); }
    std::size_t getCapacity() const { return _capacity; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    V3F_C4B_T2F_Quad* getQuads() { return _quads.empty() ? nullptr : _quads.data(); }
    const std::vector<V3F_C4B_T2F_Quad>& getQuadList() const { return _quads; }

    // Replaces the quad at index (index == total appends).
    void updateQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index);
    void insertQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index);
    void insertQuads(const V3F_C4B_T2F_Quad* quads, std::size_t index, std::size_t amount);
    void insertQuadFromIndex(std::size_t fromIndex, std::size_t newIndex);
    void removeQuadAtIndex(std::size_t index);
    void removeQuadsAtIndex(std::size_t index, std::size_t amount);
    void removeAllQuads();
    // Zeroes the quad's vertices so that it draws nothing but keeps its place.
    void disableQuad(std::size_t index);
    bool isQuadDisabled(std::size_t index) const;
    bool resizeCapacity(std::size_t capacity);
    void increaseTotalQuadsWith(std::size_t amount);
    void moveQuadsFromIndex(std::size_t oldIndex, std::size_t amount, std::size_t newIndex);
    void moveQuadsFromIndex(std::size_t index, std::size_t newIndex);
    void fillWithEmptyQuadsFromIndex(std::size_t index, std::size_t amount);

    std::string getDescription() const;

private:
    Texture2D* _texture = nullptr;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    std::size_t _capacity = 0;
};

}  // namespace engine
