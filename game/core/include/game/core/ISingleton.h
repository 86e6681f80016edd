#pragma once

namespace VantyrGame {

/// A scene singleton that wants a call once the creator helper found or built it. Main thread.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    /// Called once by SingeltonCreater::CreateMonoSingleton on the object it returns.
    virtual void OnSingletonInit() = 0;
};

} // namespace VantyrGame
