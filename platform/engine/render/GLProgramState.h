#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/base/Vec4.h"

namespace engine {

class GLProgram;
class Texture2D;

// One uniform value kept by a program state.
struct UniformValue {
    enum class Type { INT, FLOAT, VEC2, VEC3, VEC4, MAT4, TEXTURE, FLOATV, CALLBACK };
    Type type = Type::FLOAT;
    int intValue = 0;
    float floatValue = 0.f;
    Vec2 vec2Value;
    Vec3 vec3Value;
    Vec4 vec4Value;
    Mat4 mat4Value;
    Texture2D* texture = nullptr;  // retained by the state
    unsigned textureUnit = 0;
    std::vector<float> floats;
    std::function<void(GLProgram*, const UniformValue*)> callback;
};

// A program and the values of its uniforms, shared by the nodes that draw with it.
class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    // The cached state of a program: one per program, shared.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& programName);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& programName, Texture2D* texture);

    GLProgramState();
    ~GLProgramState() override;

    bool init(GLProgram* program);
    // A new state over the same program with copies of the values.
    GLProgramState* clone() const;

    GLProgram* getGLProgram() const { return _program; }
    void setGLProgram(GLProgram* program);

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformFloatv(const std::string& name, std::size_t count, const float* values);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformCallback(const std::string& name, const std::function<void(GLProgram*, const UniformValue*)>& callback);

    // Null when the uniform was never set.
    const UniformValue* getUniformValue(const std::string& name) const;
    std::size_t getUniformCount() const { return _uniforms.size(); }
    const std::map<std::string, UniformValue>& getUniforms() const { return _uniforms; }

    // Called when a command drawn with this state is executed: runs the uniform callbacks.
    void apply(const Mat4& modelView);
    // Number of times the state was applied by the renderer.
    unsigned getApplyCount() const { return _applyCount; }

private:
    UniformValue& slot(const std::string& name, UniformValue::Type type);

    GLProgram* _program = nullptr;
    std::map<std::string, UniformValue> _uniforms;
    unsigned _nextTextureUnit = 1;
    unsigned _applyCount = 0;
};

}  // namespace engine
