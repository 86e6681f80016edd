#pragma once

#include "engine/net/AsyncOperation.h"
#include "engine/time/Task.h"

#include <memory>

namespace VantyrGame {

/// Where a load of the start-up content got to. Shared by the loading task and its caller.
struct StartupContentLoad {
    bool done = false;
    /// The game manager holds both configuration tables: the home page can work.
    bool ready = false;
    /// Why a piece could not be had, the device's or the content's fault before the network's;
    /// None when nothing failed.
    engine::FailureKind failure = engine::FailureKind::None;
};

/// What the last start-up load that ended failed of (None when it had everything, or before
/// any ended). Main thread.
engine::FailureKind LastStartupFailure();

/// Loads the start-up content through the remote asset system: its catalog, then the
/// configuration assets "DataConfig" and "LocalizationConfig", handed to the game manager
/// (`InitCFG`) as far as they came. Each piece that cannot be had is logged; a
/// "LocalizationConfig" of another kind throws out of the task, as at the first start. Safe to
/// run again after a failure (a server that came back): nothing failed is kept. Fills `load`
/// as it ends. Main thread; needs the game manager.
engine::Task LoadStartupContent(std::shared_ptr<StartupContentLoad> load);

/// Starts the background update of the content cache (the label "Source"), making its
/// behaviour in the active scene when there is none yet. Main thread.
void StartContentUpdate();

} // namespace VantyrGame
