#pragma once

#include <map>
#include <string>

#include "orvelCore/core/SingletonT.h"

namespace engine {
class GLProgramState;
class Sprite;
}  // namespace engine

// Fragment-shader sources and shader program states by name, for the clip
// player's custom shaders and the UI's dissolve effect. A source file is read
// once and kept; program states are made over the engine's
// position-texture-colour vertex shader (without model-view-projection
// matrix) and kept only when asked for (cache true). Kept states hold one
// reference each and live until exit.
//
// Reached through kx::SingletonT<ShaderManager>; engine thread only.
class ShaderManager : public kx::SingletonT<ShaderManager> {
public:
    ShaderManager();
    ~ShaderManager();
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // With cache true, the state kept under the name when there is one;
    // otherwise a new state over the fragment's source (kept when cache is
    // true). Null when there is neither a kept source nor a file of that
    // name, or the source makes no program.
    engine::GLProgramState* getOrCreateWithGLProgram(const std::string& fragmentName, bool cache);
    // The same with a vertex source of its own: one program per pair (kept
    // in the engine's program cache under vertex name + fragment name) and
    // the engine's shared state of that program, kept here under the same key
    // when cache is true.
    engine::GLProgramState* getOrCreateWithGLProgram(const std::string& vertexName, const std::string& fragmentName,
                                                     bool cache);
    // The sprite draws with a new state of the fragment shader; nothing for
    // a null sprite or a shader that does not load.
    void initGLProgram(engine::Sprite* sprite, const std::string& fragmentName);

    // Stores or replaces a source.
    void addShaderSource(const std::string& name, const std::string& source);
    // Keeps the state (one reference) when nothing is kept under the key.
    void addShaderProgramState(const std::string& key, engine::GLProgramState* state);
    bool checkShaderSourceCached(const std::string& name) const;
    bool checkShaderGLProgramStateCached(const std::string& key) const;
    // Empty when no source is kept under the name.
    const std::string& getCachedShaderSource(const std::string& name) const;
    engine::GLProgramState* getCachedGLProgramState(const std::string& key) const;

private:
    // The kept source, read from the file of that name on first use; null
    // when there is neither.
    const std::string* sourceOf(const std::string& name);

    std::map<std::string, std::string> _sources;
    std::map<std::string, engine::GLProgramState*> _states;
};
