#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/time/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VantyrGame {

/// Keeps content on the device: the start-up catalog update with the background download of
/// the "Source" label, and background downloads of upcoming levels. The first instance is the
/// one in use and survives scene loads; its work ends with its node. Main thread.
class DownLoadMananager : public engine::Behaviour {
public:
    /// The instance in use, or nullptr.
    static DownLoadMananager* Instance();

    /// Starts the start-up update; returns at once.
    void DownLoadCacheLog();
    /// Starts a background download of the keys as one union; returns at once.
    void PreDownLoadSource(const std::vector<std::string>& keys);
    /// The size text of downloads (see FormatFileSize).
    static std::string GetFileSize(std::int64_t size);

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Task CacheLogRoutine();
    engine::Task PreDownLoadRoutine(std::vector<std::string> keys);
};

} // namespace VantyrGame
