/*
 * Owns the game's long-lived services (saves, configuration, sound, ads, vibration) on a node that
 * survives scene changes, and forwards other code's requests to them. awake() prepares the saves
 * first, then the sound and the shared service table; start() initialises the SDK and fetches the
 * remote switches, which SetConfig applies. The configuration tables arrive separately through
 * InitCFG, so lookups have to cope with their absence. Window requests go through windowOpener,
 * which a GameScene sets while it lives, and are dropped when there is none.
 */
#include "game/shell/GameManager.h"

#include "ShellIds.h"
#include "ShellServices.h"

#include "engine/app/Device.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/DownloadLimits.h"
#include "engine/audio/SilentAudio.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SpaceRelief.h"
#include "engine/platform/TextFormat.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tasks.h"
#include "game/config/LevelCFG.h"
#include "game/content/AssetCheckUrl.h"
#include "game/content/AssetLoader.h"
#include "game/play/GameWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SceneTexts.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <utility>

namespace VantyrGame {

std::string ChannelName(Channel channel) {
    return channel == Channel::IOS ? "IOS" : "Google";
}

namespace {

/// The preferences key of the language the player chose in the settings (absent: the device's).
constexpr const char* LanguagePreference = "language";

// The sound device of a manager made without one: plays nothing, for the whole process.
engine::AudioDevice& silentDevice() {
    // A function-local static is made at the first call and lasts until the process exits, so the
    // reference handed to the sound service stays valid for as long as a manager can use it.
    static engine::SilentAudio silent;
    return silent;
}

} // namespace

GameManager::GameManager(GameManagerPlatform platformParts) : platform(platformParts) {}

GameManager::~GameManager() = default;

GameManager& GameManager::Create(engine::Scene& scene, GameManagerPlatform platformParts) {
    engine::Node& node = scene.createRoot("GameManager");
    node.setDontDestroyOnLoad();
    return node.add<GameManager>(platformParts);
}

// Patterns refer to these arguments by position: realm, game name, version, channel. Reordering
// them would change the content address and the configuration address alike.
std::string GameManager::Format(const std::string& pattern) const {
    return engine::text::formatComposite(pattern, realmName, gameName, version, ChannelName(channel));
}

std::string GameManager::ContentAddress() const {
    return Format(urlStr);
}
std::string GameManager::ConfigAddress() const {
    return Format(configStr);
}
// A "remoteConfig" setting replaces the built address as it stands, without going through Format.
// An empty value counts as not set.
std::string GameManager::FetchedConfigAddress() const {
    const std::string local = engine::settings::get("remoteConfig");
    return local.empty() ? ConfigAddress() : local;
}

void GameManager::awake() {
    MonoSingleton<GameManager>::awake();
    // A second manager stops here, before it can replace the process-wide storage hook, the
    // services or the content address that the first one installed. start() makes the same test.
    if (Instance() != this) {
        return;
    }
    realmName = engine::settings::get("realm", engine::defaultContentBase());
    // Trailing slashes go, however many there are: "host//" becomes "host". This has to happen
    // before ContentAddress is used further down, since Format inserts the realm name as it is.
    while (!realmName.empty() && realmName.back() == '/') {
        realmName.pop_back();
    }

    // DataManager, CFGMananger, SDKManager and ToolManager are members, made with the manager;
    // the sound service is a component of the manager's node, as the game expects to find it.
    audioMgr = &node().getOrAdd<AudioManager>();
    dataMgr.Init();
    // The save comes before the cache: a save the full device refuses takes room from the cache,
    // and the player hears once, in words, of a save that still fails.
    engine::storage::setSpaceReliever(
        [](std::int64_t bytes) { return engine::AssetSystem::instance().freeCacheSpace(bytes); });
    // The windows are looked up when a save fails, not now, because the window manager may not
    // exist yet. If there is still none at that moment, this handler shows nothing.
    dataMgr.onSaveFailed = [](engine::storage::Fault fault) {
        UIManager* windows = UIManager::Instance();
        ConfirmWindow* message = windows != nullptr ? windows->GetConfirmWindow() : nullptr;
        if (message != nullptr) {
            message->Open(
                {.message = Texts().Get(fault == engine::storage::Fault::Full ? TextIds::SaveFailedDeviceFull
                                                                              : TextIds::SaveFailedStorage)});
        }
    };
    // The sound table is fetched through a lambda because no table is loaded yet; InitCFG brings
    // them later. The captured pointer is to a member of this manager, so the factory must not be
    // used after the manager is gone. The settings passed below need dataMgr.Init to have run.
    const CFGMananger* cfg = &cfgMgr;
    audioMgr->Init(
        platform.audio != nullptr ? *platform.audio : silentDevice(), dataMgr.GetSettingData(),
        AudioFactory([cfg] { return cfg->GetGameCFG<AudioCFGDataAsset>(); },
                     [](const std::string& name) { return AssetLoader::LoadAudioAssetAsync(name); }));
    toolMgr.Init();

    AssetCheckUrl::SetUrl(ContentAddress());
    engine::device::setNeverSleep(true);
    // Logging stays on from here until SetConfig applies the remote switch, so the start-up and
    // the configuration request itself can be logged.
    engine::log::setEnabled(true);

    services = std::make_unique<ShellServices>(*this);
    SetServices(services->Set());
}

void GameManager::onDestroy() {
    // The shared services are withdrawn only if they are still this manager's. A duplicate never
    // made any, so its destruction leaves the first manager's set installed.
    if (services && InstalledServices().texts == services.get()) {
        SetServices({});
    }
    // Tested before the base class's onDestroy, while Instance() can still name this manager. The
    // reliever is process-wide, so a duplicate must not clear it.
    if (Instance() == this) {
        engine::storage::setSpaceReliever({});
    }
    MonoSingleton<GameManager>::onDestroy();
}

void GameManager::start() {
    if (Instance() != this) {
        return;
    }
    sdkMgr.Init(SDKManager::EnvironmentOf(dataMgr));
    // Tied to the manager's lifetime, because the task writes members after its wait and must not
    // resume on a destroyed manager.
    engine::Tasks::start(GetGameConfig(), lifetime);
}

engine::Task GameManager::GetGameConfig() {
    engine::net::HttpRequest request;
    request.url = FetchedConfigAddress();
    request.headers = {{"Content-Type", "application/json"}};
    engine::DownloadLimits{}.configDocument.applyTo(request);
    request.connectTimeoutSeconds = 1.0;
    auto operation = engine::net::getAsync(std::move(request));
    co_await operation;

    const engine::net::HttpResponse& response = operation.result();
    // Starts from default switches, which remain in force when the request fails. SetConfig runs
    // in either case, so a device without a network also leaves the provisional logging state set
    // in awake().
    RemoteSwitches switches;
    if (response.ok()) {
        engine::log::info("CheckConfig Suc!");
        switches = ParseRemoteConfig(response.body, buildType);
    } else {
        engine::log::error("CheckConfig Fail! Result:" +
                           std::string(engine::net::httpResultName(response.result)));
    }
    isShowDebugLogCanvans = switches.isShowDebugLogCanvans;
    isShowCheat = switches.isShowCheat;
    isEnableDebug = switches.isEnableDebug;
    SetConfig();
    // `response` refers into the operation, so the release has to stay after the body has been
    // parsed and the result logged.
    operation.release();
}

void GameManager::SetConfig() {
    // Written before the switch is applied, since a line logged after setEnabled(false) would be
    // lost.
    if (!isEnableDebug) {
        engine::log::info("The remote configuration turns logging off; this is its last line.");
    }
    engine::log::setEnabled(isEnableDebug);
    if (isShowDebugLogCanvans) {
        ShowLogConsole(true);
    }
    // Needs both the remote switch and a factory, which InstallCheatTools provides. The test of
    // `cheater` keeps a further call from building and registering a second set of tools; the
    // factory's result is tested as well because it may be null.
    if (isShowCheat && cheatToolsFactory && !cheater) {
        cheater = cheatToolsFactory(*this);
        if (cheater) {
            cheater->Register();
        }
    }
}

void GameManager::OnApplicationPause(bool paused) {
    // The data manager hears of the pause before the scene's hook, which on return may start a
    // content retry or ask for an ad.
    dataMgr.OnApplicationPause(paused);
    if (onApplicationPause) {
        onApplicationPause(paused);
    }
}

void GameManager::OnApplicationQuit() {
    dataMgr.OnApplicationQuit();
}

// Either argument may be null when a piece of the start-up content did not come. The stored
// language is set before Init, so that the tables are taken in with the choice already known; -1
// stands for no stored choice. The player's normal level is fitted only when there is a level
// table to fit it to.
void GameManager::InitCFG(std::shared_ptr<const WCFGDataAsset> cfg,
                          std::shared_ptr<const std::vector<LocalizationLanguage>> table) {
    cfgMgr.SetChosenLanguage(engine::Preferences::instance().getInt(LanguagePreference, -1));
    cfgMgr.Init(std::move(cfg), std::move(table));
    if (const auto* levels = GetCFG<LevelCFGDataAsset>()) {
        dataMgr.GetSaveDataAsset<GameDataAsset>()->FitNormalLevelTo(*levels);
    }
}

// A negative index removes the stored choice, so the next InitCFG reads -1 again. The choice is
// stored even when no text on screen has to change.
void GameManager::SetLanguage(int index) {
    const int before = cfgMgr.GetNowLanguage();
    cfgMgr.SetChosenLanguage(index);
    // Beside the player's records, not in them: the saved tree keeps its format.
    if (index < 0) {
        engine::Preferences::instance().deleteKey(LanguagePreference);
    } else {
        engine::Preferences::instance().setInt(LanguagePreference, index);
    }
    // Asked again instead of using `index`, because the language in effect can differ from the one
    // requested, as with a negative index. The larger of the two indices must lie inside the
    // table: going from 0 to 2 needs at least three languages, and with two the function returns
    // without translating.
    const int now = cfgMgr.GetNowLanguage();
    const auto& languages = cfgMgr.GetLocalizationTable();
    if (now == before || static_cast<std::size_t>(std::max(now, before)) >= languages.size()) {
        return;
    }
    TranslateSceneTexts(node().scene(), languages[static_cast<std::size_t>(before)].languageTable,
                        languages[static_cast<std::size_t>(now)].languageTable);
    // The home screen composes dates, counts and titles: it composes them again.
    if (auto* ui = UIManager::Instance(); ui != nullptr && ui->_mainWindow && ui->_mainWindow->IsOpen()) {
        ui->_mainWindow->FlashWindow();
    }
}

LocalizedText GameManager::GetLocalizationText(int id) const {
    return cfgMgr.GetLocalizationTextOrError(id);
}

LocalizedTexts GameManager::GetLocalizationText(int startIndex, int endIndex) const {
    return cfgMgr.GetLocalizationTextOrEmpty(startIndex, endIndex);
}

std::optional<LocalizedTexts> GameManager::GetLocalizationText(const std::vector<int>& ids) const {
    return cfgMgr.GetLocalizationText(ids);
}

// audioMgr is set in awake(), so this and the music methods below may only be called on a manager
// whose awake() ran to its end.
void GameManager::PlayAudio(int id) {
    audioMgr->PlayOneShot(id);
}

void GameManager::PlayBGM(int id) {
    audioMgr->UpdateAudioState();
    audioMgr->PlayBGM(id);
}

void GameManager::StopBGM() {
    audioMgr->StopBGM();
}
void GameManager::UpdateAudioState() {
    audioMgr->UpdateAudioState();
}

// The player's setting is read at every call and silences both patterns, so a change takes effect
// at once.
void GameManager::Vibrate(bool isSuc) {
    if (!dataMgr.GetSettingData()->isOpenVibrat) {
        return;
    }
    if (isSuc) {
        toolMgr.SuccessVibration(50);
    } else {
        toolMgr.FailureVibration(50, 120);
    }
}

// True only while the tools exist and report their window as shown; the remote switch alone is not
// enough.
bool GameManager::IsShowCheat() const {
    return cheater && cheater->isShowCheatObj();
}

void GameManager::Quit() {
    if (platform.quit) {
        platform.quit();
    }
}

void GameManager::ReleaseUndrawnPictures() {
    if (platform.releasePictures) {
        platform.releasePictures();
    }
}

void GameManager::ShowLogConsole(bool isShow) {
    if (platform.console != nullptr) {
        platform.console->setShown(isShow);
    }
}

void GameManager::OpenNormalGame() {
    if (windowOpener == nullptr) {
        return;
    }
    // The shake comes before the checks, so the request is answered with a shake even when no
    // level can be opened.
    windowOpener->ShakeEffect(0.08f, 0.15f);
    const auto* levels = GetCFG<LevelCFGDataAsset>();
    const auto record = dataMgr.GetSaveDataAsset<GameDataAsset>();
    // The saved level must still exist in the loaded table. If the record says 120 and the table
    // has no level 120, no play window opens.
    if (levels == nullptr || !record || !record->normalGameLevel ||
        levels->GetLevelItem(record->normalGameLevel->levelID) == nullptr) {
        return;
    }
    windowOpener->OpenGameWindow(Games::GameWindowOpening::Normal());
}

void GameManager::OpenDailyGame(const std::string& levelID) {
    if (windowOpener == nullptr) {
        return;
    }
    windowOpener->ShakeEffect(0.08f, 0.15f);
    windowOpener->OpenGameWindow(Games::GameWindowOpening::Daily(levelID));
}

void GameManager::OpenPostcardGame(int cardID, int cardIndex) {
    if (windowOpener == nullptr) {
        return;
    }
    windowOpener->ShakeEffect(0.08f, 0.15f);
    engine::log::info(std::to_string(cardID) + "   " + std::to_string(cardIndex));
    windowOpener->OpenGameWindow(Games::GameWindowOpening::Postcard(cardID, cardIndex));
}

void GameManager::OpenTowerGame(std::shared_ptr<ActivityTowerDataInfo> info) {
    if (windowOpener == nullptr) {
        return;
    }
    windowOpener->ShakeEffect(0.08f, 0.15f);
    windowOpener->OpenGameWindow(Games::GameWindowOpening::Tower(std::move(info)));
}

// Without a window opener the question is not asked and `onClick` is dropped uncalled. No mode is
// passed here, whereas the quit question below carries the game type it was asked from.
void GameManager::OpenSecendConfirmaLevelIsReStartWindow(std::function<void()> onClick) {
    if (windowOpener != nullptr) {
        windowOpener->OpenSecondaryConfirmationWindow({.onConfirm = std::move(onClick),
                                                       .titleID = TextIds::RestartTitle,
                                                       .contentID = TextIds::RestartContent,
                                                       .confirmID = TextIds::Restart,
                                                       .fromMode = std::nullopt});
    }
}

void GameManager::OpenSecendConfirmaQuitGameWindow(std::function<void()> onClick, GameType type) {
    if (windowOpener != nullptr) {
        windowOpener->OpenSecondaryConfirmationWindow({.onConfirm = std::move(onClick),
                                                       .titleID = TextIds::QuitTitle,
                                                       .contentID = TextIds::QuitContent,
                                                       .confirmID = TextIds::Quit,
                                                       .fromMode = type});
    }
}

void GameManager::OpenConfirmWindow(std::function<void()> onclick, int from) {
    if (windowOpener != nullptr) {
        windowOpener->OpenSureConfirmationWindow({.onConfirm = std::move(onclick),
                                                  .infoID = TextIds::LeaveLevel,
                                                  .confirmID = TextIds::Leave,
                                                  .quitID = TextIds::Stay,
                                                  .origin = from});
    }
}

void GameManager::StartNewGuide(bool isCanSkip, int from, bool keepSkip) {
    if (windowOpener != nullptr) {
        windowOpener->StartNewGuide(isCanSkip, from, keepSkip);
    }
}

// The result is only logged, so watching this ad grants nothing here. The interstitial test below
// works the same way.
void GameManager::TestRewardAd() {
    sdkMgr.PlayRewardAd(
        [](bool result) { engine::log::info("Z_ClickReward:" + std::string(result ? "True" : "False")); },
        "");
}

void GameManager::TestInterstitialAd() {
    sdkMgr.PlayInterstitialAd(
        [](bool result) { engine::log::info("Z_ClickInteratial:" + std::string(result ? "True" : "False")); },
        "");
}

void GameManager::ShowTestBanner() {
    sdkMgr.ShowBanner();
}
void GameManager::HideTestBanner() {
    sdkMgr.HideBanner();
}

} // namespace VantyrGame
