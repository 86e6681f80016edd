#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/debug/LogConsole.h"
#include "engine/scene/Node.h"
#include "engine/time/Task.h"
#include "game/config/CFGMananger.h"
#include "game/config/GameEnums.h"
#include "game/core/MonoSingleton.h"
#include "game/core/ToolManager.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityTowerData.h"
#include "game/data/DataManager.h"
#include "game/sdk/SDKManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/RemoteConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantyrGame {

class ShellServices;
struct SecondaryConfirmationWindowOpening;
struct SureConfirmationWindowOpening;
namespace Games {
struct GameWindowOpening;
}

/// The store channel; its name is a path segment of the content addresses.
enum class Channel { Google = 0, IOS = 1 };
/// "Google" or "IOS".
std::string ChannelName(Channel channel);

/// The windows the game manager opens. The game scene supplies them over its window manager
/// (the manager itself lives longer than any scene); each call takes the window's opening.
class GameWindowOpener {
public:
    virtual ~GameWindowOpener() = default;
    /// The window manager's white flash.
    virtual void ShakeEffect(float stayTime, float shakeTime) = 0;
    /// Opens the play window.
    virtual void OpenGameWindow(const Games::GameWindowOpening& opening) = 0;
    /// The play window's CloseWindow (a level that cannot be loaded ends there); an opener
    /// without a play window has nothing to close.
    virtual void CloseGameWindow() {}
    /// Starts the tutorial window with its three arguments; an opener without one starts nothing.
    virtual void StartNewGuide(bool isCanSkip, int from, bool keepSkip) {
        (void)isCanSkip;
        (void)from;
        (void)keepSkip;
    }
    /// Opens the restart/quit confirmation dialog.
    virtual void OpenSecondaryConfirmationWindow(const SecondaryConfirmationWindowOpening& opening) = 0;
    /// Opens the leave-level dialog.
    virtual void OpenSureConfirmationWindow(const SureConfirmationWindowOpening& opening) = 0;
};

/// The developer cheat tools as the game manager sees them: made when the remote switch is on.
class CheatTools {
public:
    virtual ~CheatTools() = default;
    /// Attaches the tools' controls; called once after creation.
    virtual void Register() = 0;
    /// True when the tools' own switch is set.
    virtual bool isShowCheatObj() const = 0;
};

/// What the game manager takes from the running program; every pointer outlives the manager.
struct GameManagerPlatform {
    engine::AudioDevice* audio = nullptr;  ///< the sound device (none: no sound is played)
    engine::LogConsole* console = nullptr; ///< the in-game log console (none: never shown)
    std::function<void()> quit;            ///< ends the app after the frame (none: nothing ends)
    /// Frees the drawing caches' copies that the next frame does not draw (none: nothing is freed).
    std::function<void()> releasePictures = {};
};

/// The one object every part of the game reaches for: owns the services for the whole run,
/// fetches the remote switches and opens the game modes. A behaviour on a root node that
/// survives scene loads (made by Create); while it lives its services are the ones the layers
/// below reach (game/ui/ServiceSet.h). Main thread only.
class GameManager : public MonoSingleton<GameManager> {
public:
    /// A manager over what the program supplies; made through Create in the game.
    explicit GameManager(GameManagerPlatform platformParts = {});
    ~GameManager() override;

    /// Makes the root node "GameManager" in `scene` with the manager on it; its services are
    /// created and initialised at once (the save is loaded). The node owns the manager.
    static GameManager& Create(engine::Scene& scene, GameManagerPlatform platformParts);

    /// Makes the developer cheat tools when the remote switch asks for them; set by the tools'
    /// own module at start-up (none: the switch only sets `isShowCheat`).
    static inline std::function<std::unique_ptr<CheatTools>(GameManager&)> cheatToolsFactory;

    // --- settings ---
    std::string version = "0.1.0";
    Channel channel = Channel::Google;
    BuildType buildType = BuildType::Release;
    /// The content server base address (scheme and host, no trailing slash); from the run's
    /// "realm" setting, else the bundled pack.
    std::string realmName;
    std::string gameName = "Difference";
    std::string urlStr = "{0}/{1}/{2}/{3}";
    std::string configStr = "{0}/{1}/{2}/{3}/Config/DifferenceConfig.json";

    // --- remote switches (false until the configuration fetch ends) ---
    bool isShowDebugLogCanvans = false;
    bool isShowCheat = false;
    bool isEnableDebug = false;

    /// The content address: `urlStr` formatted with the settings.
    std::string ContentAddress() const;
    /// The remote configuration address: `configStr` formatted with the settings.
    std::string ConfigAddress() const;
    /// Where the switches are fetched from: the run's "remoteConfig" setting (a developer's own
    /// document, `--remote-config`) when given, else ConfigAddress().
    std::string FetchedConfigAddress() const;

    // --- services (live as long as the manager) ---
    DataManager& GetDataManager() { return dataMgr; }
    SDKManager& GetSDKManager() { return sdkMgr; }
    CFGMananger& GetCFGManager() { return cfgMgr; }
    AudioManager& GetAudioManager() { return *audioMgr; }
    ToolManager& GetToolManager() { return toolMgr; }
    /// The configuration table of type T; none (logged) when missing.
    template <class T> const T* GetCFG() const { return cfgMgr.GetGameCFG<T>(); }
    /// The T on the manager's own node, attached first when missing.
    template <class T> T& GetOrAddComponent() { return node().getOrAdd<T>(); }

    /// Hands both configuration assets to the configuration service (a missing one becomes empty);
    /// the language is the one the player chose, else the device's.
    void InitCFG(std::shared_ptr<const WCFGDataAsset> cfg,
                 std::shared_ptr<const std::vector<LocalizationLanguage>> table);

    /// Shows the texts in the language at `index` (0 English, 1 Russian; negative: the
    /// device's) from now on, in every window at once, and keeps the choice in the preferences
    /// of the data folder for the next start.
    void SetLanguage(int index);

    /// The text of `id` in the current language and its font; ("Error", 0) with the error line
    /// "Localization Error ID:<id>" when it fails.
    LocalizedText GetLocalizationText(int id) const;
    /// The texts of startIndex..endIndex; on failure end - start + 1 empty texts and font 0,
    /// with the range error line.
    LocalizedTexts GetLocalizationText(int startIndex, int endIndex) const;
    /// One text per id; none when any of them fails (the caller decides what to show).
    std::optional<LocalizedTexts> GetLocalizationText(const std::vector<int>& ids) const;

    void PlayAudio(int id);
    /// Brings the music volume in line with the setting, then plays the track.
    void PlayBGM(int id);
    void StopBGM();
    void UpdateAudioState();
    /// The success or failure vibration, only while the player's vibration setting is on.
    void Vibrate(bool isSuc);

    /// True when the cheat tools exist and their own switch is set.
    bool IsShowCheat() const;
    /// Shows or hides the in-game log console.
    void ShowLogConsole(bool isShow);

    // --- opening the game modes (each starts with the white flash) ---
    /// Opens the play window on the player's current main level; nothing when that level is
    /// not in the level table (the player has finished the configured levels).
    void OpenNormalGame();
    void OpenDailyGame(const std::string& levelID);
    void OpenPostcardGame(int cardID, int cardIndex);
    void OpenTowerGame(std::shared_ptr<ActivityTowerDataInfo> info);
    /// The restart confirmation: texts 20, 21, 22; no show event.
    void OpenSecendConfirmaLevelIsReStartWindow(std::function<void()> onClick);
    /// The quit confirmation: texts 37, 38, 39, from the mode `type`.
    void OpenSecendConfirmaQuitGameWindow(std::function<void()> onClick, GameType type);
    /// The leave-level dialog: texts 1011, 1013, 1012, from the origin `from`.
    void OpenConfirmWindow(std::function<void()> onclick, int from);
    /// Starts (or restarts) the tutorial in the game scene's tutorial window (see
    /// NavigationService::StartNewGuide); the activity and tower windows replay it with (true, 1, false).
    void StartNewGuide(bool isCanSkip, int from, bool keepSkip);

    /// Where the game modes and dialogs open; set by the game scene, cleared when it goes
    /// (none: the operations open nothing). Not owned.
    void SetWindowOpener(GameWindowOpener* opener) { windowOpener = opener; }
    GameWindowOpener* WindowOpener() const { return windowOpener; }

    // --- test hooks of the cheat tools ---
    void TestRewardAd();
    void TestInterstitialAd();
    void ShowTestBanner();
    void HideTestBanner();
    /// Ends the app after the current frame through the platform's quit (the developer tools'
    /// "清理数据"); nothing without one.
    void Quit();
    /// Asks the program to free the pictures the next frame does not draw (a window closed).
    void ReleaseUndrawnPictures();

    /// The app went to the background (true: the whole record tree is saved) or came back
    /// (false); then `onApplicationPause` hears it.
    void OnApplicationPause(bool paused);
    /// The app is closing: the record tree is saved.
    void OnApplicationQuit();
    /// Hears every pause signal after the save; set by the game scene while it lives.
    std::function<void(bool paused)> onApplicationPause;

    /// Fetches the remote configuration document (1 s time-out) and applies it with SetConfig.
    engine::Task GetGameConfig();
    /// Applies the three switches: logging, the console, the cheat tools.
    void SetConfig();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::string Format(const std::string& pattern) const;

    GameManagerPlatform platform;
    DataManager dataMgr;
    CFGMananger cfgMgr;
    SDKManager sdkMgr;
    ToolManager toolMgr;
    AudioManager* audioMgr = nullptr;
    std::unique_ptr<CheatTools> cheater;
    GameWindowOpener* windowOpener = nullptr;
    std::unique_ptr<ShellServices> services;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

} // namespace VantyrGame
