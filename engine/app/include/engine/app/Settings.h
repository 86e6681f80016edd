#pragma once

#include <string>

namespace engine::settings {

/// The run's settings as text, set by the executable's options before the game starts and
/// read by the game (not persisted). Keys in use: "realm" (content server base address),
/// "culture" (the player's language, empty = from the environment), "dataDir", "headless"
/// ("1" or "0"), "remoteConfig" (a URL the remote switches are read from instead of the
/// content server's document). Main thread.
void set(const std::string& key, std::string value);
/// The value of a key, or `fallback` when it was never set.
std::string get(const std::string& key, const std::string& fallback = "");
bool has(const std::string& key);

} // namespace engine::settings
