#pragma once

#include "engine/net/AsyncOperation.h"
#include "engine/time/Task.h"

#include <string>
#include <vector>

namespace VantyrGame::detail {

/// The shared middle of every catalog check: given a successful check, logs whether catalogs
/// changed, applies the changes and logs the updated locators, then releases the operations.
/// `logBytes` also logs the update's total and downloaded bytes (the start-up update does).
engine::Task applyCatalogUpdates(engine::AsyncOperation<std::vector<std::string>> check, bool logBytes);

} // namespace VantyrGame::detail
