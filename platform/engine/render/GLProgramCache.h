#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram;

// Shader programs by name; the built-in programs are made on first use.
class GLProgramCache : public Ref {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    GLProgramCache();
    ~GLProgramCache() override;

    // The program under the key (a built-in one is made when asked for by its name); null when absent.
    GLProgram* getGLProgram(const std::string& key);
    // Keeps the program under the key (retained; replaces what was there).
    void addGLProgram(GLProgram* program, const std::string& key);
    void loadDefaultGLPrograms();
    // Rebuilds every kept program from its sources (after the renderer was recreated).
    void reloadDefaultGLPrograms();
    size_t getProgramCount() const { return _programs.size(); }

private:
    GLProgram* makeBuiltin(const std::string& key);

    std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace engine
