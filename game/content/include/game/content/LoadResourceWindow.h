#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/net/AsyncOperation.h"
#include "engine/time/Task.h"
#include "engine/ui/Group.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WithoutNetworkWindow.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame::Games {

/// The level object that takes a loaded level template: the play window's two-picture level.
/// The window finds it among the active behaviours of the scene.
class LevelTemplateReceiver {
public:
    virtual ~LevelTemplateReceiver() = default;
    /// Builds the level from its own new copy of `level`'s template; the load stays held by
    /// the window until the next level's load starts. False when the template cannot make a
    /// level (it names pictures that do not resolve): the window then fails the level as
    /// damaged content.
    virtual bool StartGame(const engine::AssetPtr& level) = 0;
};

/// What the level-download window is opened with.
struct LoadResourceWindowOpening {
    /// The level template's key.
    std::string key;

    /// The array form [key (std::string)].
    static LoadResourceWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The level-download window between the play window and a level: checks the level template's
/// key, downloads what is missing, loads the template, hands it to the level object and closes.
/// A missing key, a missing network, a failed download and content that cannot be built end
/// the level before it starts; damaged content is told as such, not as a missing network.
/// Template: the root's Group fades it; main thread only.
class LoadResourceWindow : public TypedWindow<LoadResourceWindowOpening> {
public:
    static constexpr const char* kTemplateName = "LoadResourceWindow";

    /// The window's fade group.
    engine::ComponentRef<engine::Group> group;
    /// The load of the level template loaded last; invalid before the first load.
    engine::AsyncOperation<engine::AssetPtr> hanler;

    void Open(const LoadResourceWindowOpening& opening) override;
    /// Fades out over 0.25 s, then closes.
    void CloseWindow() override;
    /// The size text of downloads.
    static std::string GetFileSize(std::int64_t size);

    /// The window of the active game scene, made on first request; none without a window manager.
    static LoadResourceWindow* Get();

protected:
    void awake() override;

private:
    engine::Task LoadRoutine(std::string key);
    engine::Task LoadLevel(std::vector<std::string> keys);
    /// The level-download failure path: logged, reported, the player told (no connection or
    /// damaged content) and sent back; the play window and this window close.
    void FailLevel(const std::string& key, ContentProblem problem);
    void CloseNow();
};

} // namespace VantyrGame::Games
