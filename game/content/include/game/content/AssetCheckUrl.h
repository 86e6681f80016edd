#pragma once

#include <string>

namespace VantyrGame {

/// The content address every remote asset location rests on. Set once at start-up by the
/// game manager; process-wide, main thread.
class AssetCheckUrl {
public:
    /// The content address ("{base}/{game}/{version}/{channel}"); "" until set.
    static std::string assetCheckURL;

    /// Stores the address and hands it to the asset system (which then also resolves image
    /// sprite keys), unless it is empty; logs it.
    static void SetUrl(const std::string& _url);
};

} // namespace VantyrGame
