#pragma once
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GLConstants.h"

namespace engine {

// A shader program made of a vertex and a fragment source. Headless: the sources are kept, the
// program "links" whenever both sources are non-empty, and the uniforms the sources declare
// ("uniform <type> <name>") are listed.
class GLProgram : public Ref {
public:
    // Names of the built-in programs in the program cache.
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* const SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;
    static const char* const SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV;
    static const char* const SHADER_NAME_POSITION_COLOR;
    static const char* const SHADER_NAME_POSITION_COLOR_NO_MVP;
    static const char* const SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR;
    static const char* const SHADER_NAME_LABEL_NORMAL;
    static const char* const SHADER_NAME_LABEL_OUTLINE;
    static const char* const SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL;
    static const char* const SHADER_NAME_LABEL_DISTANCEFIELD_GLOW;

    // Sources of the built-in programs.
    static const char* const VERT_POSITION_TEXTURE_COLOR;
    static const char* const VERT_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* const FRAG_POSITION_TEXTURE_COLOR;
    static const char* const FRAG_POSITION_TEXTURE_COLOR_ALPHA_TEST;
    static const char* const VERT_POSITION_COLOR;
    static const char* const FRAG_POSITION_COLOR;

    // Autoreleased program, or null when a source is missing.
    static GLProgram* createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
    static GLProgram* createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);

    GLProgram();
    ~GLProgram() override;

    bool initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
    bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
    bool link();
    void use() {}
    void updateUniforms() {}
    // Drops and rebuilds the program from its kept sources (after the renderer was recreated).
    void reset();

    GLuint getProgram() const { return _program; }
    bool isLinked() const { return _linked; }
    const std::string& getVertexShaderSource() const { return _vertSource; }
    const std::string& getFragmentShaderSource() const { return _fragSource; }
    // Uniforms declared in the two sources.
    const std::set<std::string>& getDeclaredUniforms() const { return _uniforms; }
    bool declaresUniform(const std::string& name) const { return _uniforms.count(name) != 0; }
    // -1 for a uniform the sources do not declare, else a stable index.
    GLint getUniformLocation(const std::string& name) const;

private:
    void parseUniforms(const std::string& source);

    std::string _vertSource;
    std::string _fragSource;
    std::set<std::string> _uniforms;
    GLuint _program = 0;
    bool _linked = false;
};

}  // namespace engine
