#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "game/sdk/AdsManager.h"

#include <memory>

namespace OrbelSDK {

/// The scene object that carries the ad bridge: the bridge is created when the object
/// wakes, receives its messages under the object's name and ends with the object.
class AdsManagerHost : public engine::Behaviour {
public:
    /// A root object named AdsManager::kReceiverObject that survives scene loads, with
    /// its bridge awake. Main thread.
    static AdsManagerHost& create(engine::Scene& scene);

    /// The bridge; null before the object woke.
    AdsManager* bridge() const { return bridge_.get(); }

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::unique_ptr<AdsManager> bridge_;
};

} // namespace OrbelSDK
