#pragma once

#include "engine/net/Http.h"

#include <cstdint>

namespace engine {

/// How large, how slow and how long one download may be before it fails like any interrupted
/// download. Plain value.
struct DownloadLimit {
    std::int64_t maxBytes = 0;  ///< body ceiling; 0 = none (a content file never exceeds its catalog size)
    long minBytesPerSecond = 1; ///< slower than this ...
    long windowSeconds = 30;    ///< ... for this long in a row fails
    double totalSeconds = 0.0;  ///< the whole transfer; 0 = no bound

    /// Puts the limit on a request (a ceiling of 0 keeps the request's own).
    void applyTo(net::HttpRequest& request) const {
        if (maxBytes > 0) {
            request.maxBytes = maxBytes;
        }
        request.minBytesPerSecond = minBytesPerSecond;
        request.stallSeconds = windowSeconds;
        request.timeoutSeconds = totalSeconds;
    }
};

/// How much of the device the asset cache may take: a budget of its own, and free space it always
/// leaves on the device for the save and the other files of the data folder. A download that
/// would break either first drops least recently used content (never what is in use); when
/// that is not enough it fails as a storage fault. Plain value.
struct CacheRoom {
    std::int64_t budgetBytes = 512LL << 20;
    std::int64_t freeMarginBytes = 8LL << 20;
};

/// The limit of each kind of download the game makes: the one place they are set. The
/// ceilings are far above real sizes (a catalog is tens of kilobytes, its hash 64
/// characters, the largest content file, a music track, about a megabyte, the remote
/// configuration document a few hundred bytes); the speeds far below any usable line. A
/// content file the catalog declares larger than its ceiling is refused before any byte is
/// fetched. Plain value.
struct DownloadLimits {
    DownloadLimit catalog{64LL << 20, 1024, 20, 120.0};
    DownloadLimit catalogHash{1024, 1, 20, 30.0};
    DownloadLimit contentFile{32LL << 20, 1024, 20, 600.0};
    /// The remote configuration document: whatever has not arrived after 1 s counts as a failure.
    DownloadLimit configDocument{1LL << 20, 1, 1, 1.0};
    /// The room of the cache the content files go to.
    CacheRoom cacheRoom;
};

} // namespace engine
