/*
 * Declares the store through which users of a program share a single set of uniform values.
 */
#pragma once
#include <unordered_map>

namespace engine {

class GLProgram;
class GLProgramState;

// One shared program state per program.
class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();

    ~GLProgramStateCache();

    // Creates the state when absent; the cache keeps its own reference.
    GLProgramState* getGLProgramState(GLProgram* program);
    void removeUnusedGLProgramState();
    void removeAllGLProgramState();
    std::size_t size() const { return _states.size(); }

private:
    std::unordered_map<GLProgram*, GLProgramState*> _states;
};

}  // namespace engine
