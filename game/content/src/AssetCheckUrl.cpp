#include "game/content/AssetCheckUrl.h"

#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"

namespace VantyrGame {

std::string AssetCheckUrl::assetCheckURL;

void AssetCheckUrl::SetUrl(const std::string& _url) {
    if (_url.empty()) {
        return;
    }
    assetCheckURL = _url;
    engine::AssetSystem::instance().setContentAddress(assetCheckURL);
    // From here on, sprite keys of the catalog (level pictures) resolve through the cache.
    engine::AssetSystem::installSpriteResolver();
    engine::log::info("Set RemoteURL is " + assetCheckURL);
}

} // namespace VantyrGame
