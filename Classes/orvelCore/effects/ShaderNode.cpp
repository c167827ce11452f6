/*
 * Builds sprites that draw with a named fragment shader and run a caller's function on each
 * update. The create overloads differ only in the sprite init they hand to `make`, which does the
 * rest. Each node asks for an uncached state, so a uniform set on one node's state does not reach
 * another's.
 */
#include "orvelCore/effects/ShaderNode.h"

#include "engine/render/Texture2D.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ShaderManager.h"

template <class Init>
ShaderNode* ShaderNode::make(const std::string& fragmentName, const SetUpFunction& setUp, Init init) {
    auto* node = new ShaderNode();
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->_fragmentName = fragmentName;
    node->_setUp = setUp;
    // Has to follow both the sprite's init and the storing of the name, since it reads
    // `_fragmentName` and sets the state on the sprite.
    node->initGLProgram();
    node->autorelease();
    return node;
}

ShaderNode* ShaderNode::create(const std::string& imageFile, const std::string& fragmentName,
                               const SetUpFunction& setUp) {
    return make(fragmentName, setUp, [&](ShaderNode* n) { return n->initWithFile(imageFile); });
}

ShaderNode* ShaderNode::create(const std::string& fragmentName, const SetUpFunction& setUp) {
    return make(fragmentName, setUp, [](ShaderNode* n) { return n->init(); });
}

ShaderNode* ShaderNode::create(engine::Texture2D* texture, const std::string& fragmentName,
                               const SetUpFunction& setUp) {
    return make(fragmentName, setUp, [&](ShaderNode* n) { return n->initWithTexture(texture); });
}

ShaderNode* ShaderNode::create(engine::Texture2D* texture, const engine::Rect& rect, const std::string& fragmentName,
                               const SetUpFunction& setUp) {
    return make(fragmentName, setUp, [&](ShaderNode* n) { return n->initWithTexture(texture, rect); });
}

void ShaderNode::initGLProgram() { kx::SingletonT<ShaderManager>::getInstance()->initGLProgram(this, _fragmentName); }

void ShaderNode::setTexture(engine::Texture2D* texture) {
    // A sprite in polygon mode also keeps its texture.
    if (!texture || texture == _texture || isPolygonMode()) return;
    engine::safeAssign(_texture, texture);
}

void ShaderNode::update(float) {
    // An empty std::function throws when called, hence the test.
    if (_setUp) _setUp(this);
}
