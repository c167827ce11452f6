#pragma once

namespace kx {

// Process-wide instance of T, built on first use (thread-safe static
// initialisation) and destroyed at exit in reverse order of construction.
// Every manager is reached only through this.
template <class T>
class SingletonT {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

protected:
    SingletonT() = default;
    ~SingletonT() = default;
};

}  // namespace kx
