/*
 * Flattens a tree of nodes into one run of quads that share a texture. visit refreshes the
 * transform, has updateAtlas walk the tree and rewrite the atlas, then queues one quad command.
 * During the walk each sprite receives a pointer back to this node and its atlas index. The
 * removal methods and the destructor clear that pointer across whole subtrees.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, std::size_t capacity) {
    auto* b = new SpriteBatchNode();
    if (b->initWithFile(fileImage, capacity)) {
        b->autorelease();
        return b;
    }
    b->release();
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* b = new SpriteBatchNode();
    if (b->initWithTexture(texture, capacity)) {
        b->autorelease();
        return b;
    }
    b->release();
    return nullptr;
}

SpriteBatchNode::SpriteBatchNode() = default;

static void unbatch(Node* node);

SpriteBatchNode::~SpriteBatchNode() {
    // Sprites retained elsewhere outlive this node, so their back pointers are cleared while
    // _children is still filled.
    for (Node* c : _children) unbatch(c);
    safeRelease(_textureAtlas);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    // A failure here leaves _textureAtlas null, which is why the other methods test it.
    if (!texture || !Node::init()) return false;
    _textureAtlas = new TextureAtlas();
    _textureAtlas->initWithTexture(texture, capacity == 0 ? DEFAULT_CAPACITY : capacity);
    // The member's default blend expects premultiplied colours; a texture with straight alpha
    // needs the other function.
    if (!texture->hasPremultipliedAlpha()) _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, std::size_t capacity) {
    return initWithTexture(Director::getInstance()->getTextureCache()->addImage(fileImage), capacity);
}

Texture2D* SpriteBatchNode::getTexture() const { return _textureAtlas ? _textureAtlas->getTexture() : nullptr; }

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (_textureAtlas) _textureAtlas->setTexture(texture);
}

// Goes through the whole subtree, plain nodes included, because collect batches sprites at any
// depth.
static void unbatch(Node* node) {
    if (auto* s = dynamic_cast<Sprite*>(node)) s->setBatchNode(nullptr);
    for (Node* c : node->getChildren()) unbatch(c);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    // A node with another parent keeps its batch pointer.
    if (child && child->getParent() == this) unbatch(child);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* c : _children) unbatch(c);
    Node::removeAllChildrenWithCleanup(cleanup);
}

// Numbers the subtree in drawing order: children with negative z, the node itself, then the other
// children. A sprite with children at z -1 and 2, starting at index 0, gives the first child 0,
// itself 1 and the second child 2.
void SpriteBatchNode::collect(Node* node, std::size_t& index, bool shown) {
    shown = shown && (node == this || node->isVisible());
    // The first loop stops at the first non-negative z, so it relies on sorted children.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], index, shown);
    if (node != this) {
        if (auto* s = dynamic_cast<Sprite*>(node)) {
            s->setBatchNode(this);
            s->setAtlasIndex(index);
            // Grows only when the index is beyond both the quads held and the capacity: index 29
            // with 29 slots gives 59. The extra 1 lets a capacity of 0 grow too.
            if (_textureAtlas->getTotalQuads() <= index && _textureAtlas->getCapacity() <= index)
                _textureAtlas->resizeCapacity(_textureAtlas->getCapacity() * 2 + 1);
            V3F_C4B_T2F_Quad quad = s->getQuadInBatchSpace();
            // All corners on one point cover no area, so nothing shows, yet later sprites keep
            // their indices.
            if (!shown) quad.tl.vertices = quad.bl.vertices = quad.tr.vertices = quad.br.vertices = Vec3();
            _textureAtlas->updateQuad(quad, index);
            ++index;
        }
    }
    for (; i < children.size(); ++i) collect(children[i], index, shown);
}

void SpriteBatchNode::updateAtlas() {
    if (!_textureAtlas) return;
    std::size_t index = 0;
    collect(this, index, true);
    // Drops quads left from a longer earlier walk: with 5 held and 3 written, 2 go from index 3.
    if (_textureAtlas->getTotalQuads() > index)
        _textureAtlas->removeQuadsAtIndex(index, _textureAtlas->getTotalQuads() - index);
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !renderer) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // Runs before the camera test, so indices are current even when this camera draws nothing.
    updateAtlas();
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_textureAtlas || _textureAtlas->getTotalQuads() == 0) return;
    _quadCommand.init(_globalZOrder, _textureAtlas->getTexture(), getGLProgramState(), _blendFunc, _textureAtlas->getQuads(),
                      _textureAtlas->getTotalQuads(), transform, flags);
    _quadCommand.setOwner(this);
    // The command is a member, so the address passed here stays valid after draw returns.
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine
