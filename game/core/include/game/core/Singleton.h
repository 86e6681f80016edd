#pragma once

#include <memory>

namespace VantyrGame {

/// Base of plain (non-scene) services; T is the derived class itself, default-constructible.
/// The instance is made on first use and lives to the end of the process. Main thread only
/// (no lock, as the game never reaches it from another thread).
template <class T> class Singleton {
public:
    static T& Instance() {
        if (!m_Instance) {
            m_Instance = std::make_unique<T>();
        }
        return *m_Instance;
    }

private:
    static inline std::unique_ptr<T> m_Instance;
};

} // namespace VantyrGame
