/*
 * Holds shader source text, numbers programs and lists the uniforms the sources declare, without
 * compiling anything. The create functions run an init method and then link: init stores both
 * sources and has parseUniforms fill a sorted set of names, and link hands out the program number.
 * getUniformLocation answers from that set, so before a successful init it finds no name.
 */
#include "engine/render/GLProgram.h"

#include <atomic>
#include <cctype>
#include <vector>

#include "engine/render/FileBytes.h"

namespace engine {

const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV = "ShaderPositionTextureColorAlphaTest_NoMV";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTextureColor";
const char* const GLProgram::SHADER_NAME_LABEL_NORMAL = "ShaderLabelNormal";
const char* const GLProgram::SHADER_NAME_LABEL_OUTLINE = "ShaderLabelOutline";
const char* const GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL = "ShaderLabelDFNormal";
const char* const GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW = "ShaderLabelDFGlow";

const char* const GLProgram::VERT_POSITION_TEXTURE_COLOR = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Takes u_PMatrix where the other textured vertex source takes u_MVPMatrix, so a built-in program
// made from it reports -1 for u_MVPMatrix.
const char* const GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::FRAG_POSITION_TEXTURE_COLOR = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_Texture0, v_texCoord);
}
)";

// The test looks at the texture's own alpha, before the vertex colour is multiplied in, and a
// texel exactly equal to u_alpha_value is dropped too.
const char* const GLProgram::FRAG_POSITION_TEXTURE_COLOR_ALPHA_TEST = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
uniform float u_alpha_value;
void main() {
    vec4 texColor = texture2D(u_Texture0, v_texCoord);
    if (texColor.a <= u_alpha_value) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const GLProgram::VERT_POSITION_COLOR = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const GLProgram::FRAG_POSITION_COLOR = R"(
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

namespace {
// Starts at 1 because _program uses 0 for not yet linked.
std::atomic<GLuint> gNextProgram{1};
}

GLProgram* GLProgram::createWithByteArrays(const char* v, const char* f) {
    auto* p = new GLProgram();
    if (p->initWithByteArrays(v, f) && p->link()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

GLProgram* GLProgram::createWithFilenames(const std::string& v, const std::string& f) {
    auto* p = new GLProgram();
    if (p->initWithFilenames(v, f) && p->link()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

GLProgram::GLProgram() = default;
GLProgram::~GLProgram() = default;

bool GLProgram::initWithByteArrays(const char* v, const char* f) {
    // Checked before any member changes, so a refused init leaves earlier sources and uniforms in
    // place.
    if (!v || !f || !*v || !*f) return false;
    _vertSource = v;
    _fragSource = f;
    // Names from an earlier init must go; the two parses below then add to one set, where a
    // uniform declared in both sources counts once.
    _uniforms.clear();
    parseUniforms(_vertSource);
    parseUniforms(_fragSource);
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vFile, const std::string& fFile) {
    std::string v, f;
    if (!readFileText(vFile, v) || !readFileText(fFile, f)) return false;
    return initWithByteArrays(v.c_str(), f.c_str());
}

bool GLProgram::link() {
    if (_vertSource.empty() || _fragSource.empty()) return false;
    // Linking again keeps the number; reset zeroes it first, which is what makes link take a new
    // one.
    if (!_program) _program = gNextProgram++;
    _linked = true;
    return true;
}

void GLProgram::reset() {
    _program = 0;
    _linked = false;
    link();
}

// The location is the name's place in the sorted set, not its order of declaration. With
// u_MVPMatrix, u_Texture0 and u_alpha_value declared, they get 0, 1 and 2, as capitals sort before
// small letters.
GLint GLProgram::getUniformLocation(const std::string& name) const {
    GLint i = 0;
    for (const auto& u : _uniforms) {
        if (u == name) return i;
        ++i;
    }
    return -1;
}

// Splits each declaration into identifiers plus bracket and comma marks. For "uniform mediump vec4
// u_a, u_b[4];" the tokens are mediump, vec4, u_a, a comma, u_b, a bracket and 4; the first two
// are skipped, then u_a and u_b are inserted.
void GLProgram::parseUniforms(const std::string& s) {
    // Finds "uniform <type> <name>[, <name>...][[n]];" declarations; comments are not special.
    size_t pos = 0;
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while ((pos = s.find("uniform", pos)) != std::string::npos) {
        // Only the whole word counts: my_uniform and uniforms are passed over.
        const bool startOk = pos == 0 || !isIdent(s[pos - 1]);
        pos += 7;
        if (!startOk || pos >= s.size() || isIdent(s[pos])) continue;
        const size_t end = s.find(';', pos);
        // With no semicolon left in the text, no later declaration can be complete either.
        if (end == std::string::npos) break;
        // tokens: [precision] type name, name ...
        std::string decl = s.substr(pos, end - pos);
        std::string tok;
        std::vector<std::string> toks;
        for (char c : decl) {
            if (isIdent(c)) {
                tok += c;
            } else {
                if (!tok.empty()) toks.push_back(tok);
                tok.clear();
                if (c == '[') toks.push_back("[");
                if (c == ',') toks.push_back(",");
            }
        }
        // The semicolon is not part of decl, so a last name may still be waiting in tok.
        if (!tok.empty()) toks.push_back(tok);
        size_t i = 0;
        while (i < toks.size() && (toks[i] == "lowp" || toks[i] == "mediump" || toks[i] == "highp")) ++i;
        ++i;  // the type
        bool expectName = true;
        for (; i < toks.size(); ++i) {
            if (toks[i] == ",") {
                expectName = true;
            } else if (toks[i] == "[") {
                // Keeps the array size from being taken for a name; the next comma allows names
                // again.
                expectName = false;
            } else if (expectName) {
                _uniforms.insert(toks[i]);
                expectName = false;
            }
        }
        pos = end;
    }
}

}  // namespace engine
