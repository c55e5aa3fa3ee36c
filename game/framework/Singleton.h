// Singleton<T>: a global instance created on first access with T's parameterless
// constructor (managers such as the game state and the loader). Dispose drops it; the
// next access creates a fresh one, so tests can start from a clean instance.
// References taken from Instance() do not survive Dispose.
#pragma once

#include <memory>

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!mInstance) mInstance = std::make_unique<T>();
        return *mInstance;
    }
    static T& i() { return Instance(); }
    static bool HasInstance() { return mInstance != nullptr; }
    static void Dispose() { mInstance.reset(); }
    virtual void Revert() {}

protected:
    static inline std::unique_ptr<T> mInstance;
};
