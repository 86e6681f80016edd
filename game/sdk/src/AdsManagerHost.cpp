/*
 * Creates a root node that survives scene changes and owns an AdsManager from awake to onDestroy,
 * with the node's name as its receiver address.
 */
#include "game/sdk/AdsManagerHost.h"

#include "engine/scene/Node.h"

namespace OrbelSDK {

AdsManagerHost& AdsManagerHost::create(engine::Scene& scene) {
    engine::Node& node = scene.createRoot(AdsManager::kReceiverObject);
    node.setDontDestroyOnLoad();
    return node.add<AdsManagerHost>();
}

void AdsManagerHost::awake() {
    bridge_ = std::make_unique<AdsManager>(node().name());
}

void AdsManagerHost::onDestroy() {
    bridge_.reset();
}

} // namespace OrbelSDK
