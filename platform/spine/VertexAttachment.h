#pragma once

#include <vector>

#include "spine/Attachment.h"

namespace spine {

class Slot;

// An attachment made of vertices, either relative to the slot's bone (bones
// empty, vertices are x, y pairs) or weighted over several bones (bones holds,
// per vertex, a count followed by that many bone indices; vertices holds x, y,
// weight per bone).
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    std::vector<int>& getBones() { return _bones; }
    const std::vector<int>& getBones() const { return _bones; }
    std::vector<float>& getVertices() { return _vertices; }
    const std::vector<float>& getVertices() const { return _vertices; }
    size_t getWorldVerticesLength() const { return _worldVerticesLength; }
    void setWorldVerticesLength(size_t n) { _worldVerticesLength = n; }

    // Fills `out` with getWorldVerticesLength() floats: world x, y pairs.
    void computeWorldVertices(const Slot& slot, std::vector<float>& out) const;

private:
    std::vector<int> _bones;
    std::vector<float> _vertices;
    size_t _worldVerticesLength = 0;
};

}  // namespace spine
