/*
 * Loads the player's record tree at start and writes it back on pause, on quit and whenever Save
 * is called. The whole tree travels as one JSON text under a single key of the key-value store.
 * Loading reads, parses and clamps it; saving serializes it, escapes "#", sets the key and has the
 * store write its file. gameDataInfos holds the live tree and must be set before a save, since the
 * serializer dereferences it unchecked.
 */
#include "game/data/DataManager.h"

#include "game/data/UserFileData.h"

#include "engine/platform/Log.h"
#include "engine/platform/SpaceRelief.h"

namespace VantyrGame {
namespace {

constexpr const char* kClassName = "DataManager";

// The store cuts a value at its first "#"; inside JSON text a "#" can only stand in a string,
// where its escaped form reads back the same.
std::string withEscapedHash(std::string json) {
    // Each search resumes where the last replacement began; the inserted characters hold no "#",
    // so the loop moves on and ends.
    for (std::size_t at = json.find('#'); at != std::string::npos; at = json.find('#', at)) {
        json.replace(at, 1, "\\u0023");
    }
    return json;
}

} // namespace

void DataManager::Init() {
    try {
        LoadSaveStruct("");
    } catch (const std::exception& e) {
        engine::log::error(std::string("loading the player data failed, starting a new player: ") + e.what());
        // Leaves a usable default tree, because later saves dereference gameDataInfos.
        gameDataInfos = std::make_shared<GameAllDataAsset>();
    } catch (...) {
        gameDataInfos = std::make_shared<GameAllDataAsset>();
    }
}

void DataManager::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    Save();
    engine::log::info(std::string("<color=#F08080>") + kClassName + ": ========================>PauseSave" +
                      "True" + "</color>");
}

void DataManager::OnApplicationQuit() {
    engine::log::info("Quit");
    Save();
    engine::log::info(std::string("<color=#F08080>") + kClassName + ": ========================>QuiteSave" +
                      "</color>");
}

void DataManager::LoadSaveStruct(const std::string& info) {
    gameDataInfos = GetLocalData(info);
}

std::shared_ptr<GameAllDataAsset> DataManager::GetLocalData(const std::string& deaufultValue) {
    const auto store = UserFileData::GetInstance();
    const std::string saved = store->GetStringForKey(GameAllDataAsset::ClassName, "");
    if (saved.empty() && store->FileHadContent()) {
        // A damaged key name (or a tree line cut away) leaves a file that reads but holds no
        // tree: that is a damaged save, not a first start.
        engine::log::warning(std::string(kClassName) + ": the save file holds no player record");
        store->KeepUnreadableAside("no player record in it");
        return std::make_shared<GameAllDataAsset>();
    }
    if (saved.empty()) {
        InitAndSetAllGameData(deaufultValue);
        // InitAndSetAllGameData has already filled the member, so LoadSaveStruct assigns the same
        // tree to it once more.
        return gameDataInfos;
    }
    lastJsonSize_ = saved.size();
    try {
        auto tree = JsonConversion::JsonToClass<GameAllDataAsset>(saved);
        // Clamping comes before the tree is handed out, so callers do not meet the negative
        // counts.
        tree->ClampImpossibleValues();
        return tree;
    } catch (const JsonConversionError& e) {
        engine::log::warning(e.what());
        engine::log::warning(std::string(kClassName) + ": JsonConversionError: " + e.what());
        // The file moves, but the store's entries stay in memory: the next Save replaces the bad
        // record under the same key.
        store->KeepUnreadableAside(std::string("the player record is not readable: ") + e.what());
        return std::make_shared<GameAllDataAsset>();
    }
}

void DataManager::InitAndSetAllGameData(const std::string& jsonStr) {
    if (jsonStr.empty()) {
        gameDataInfos = std::make_shared<GameAllDataAsset>();
        return;
    }
    gameDataInfos = JsonConversion::JsonToClass<GameAllDataAsset>(jsonStr);
}

std::string DataManager::GetAllDataJson() const {
    std::string json;
    // The size hint is the last length plus a sixteenth plus 1024: after 16,000 bytes it is
    // 18,024.
    JsonConversion::AppendClassToJson(json, *gameDataInfos, lastJsonSize_ + lastJsonSize_ / 16 + 1024);
    lastJsonSize_ = json.size();
    return withEscapedHash(std::move(json));
}

engine::storage::Fault DataManager::Save() {
    using engine::storage::Fault;
    // Starting from Other makes an exception before or during the write count as a failed save.
    Fault fault = Fault::Other;
    try {
        const auto store = UserFileData::GetInstance();
        std::string json = GetAllDataJson();
        const auto bytes = static_cast<std::int64_t>(json.size());
        // The text is moved into the store, so its size is taken beforehand.
        store->SetStringForKey(GameAllDataAsset::ClassName, std::move(json));
        fault = store->SaveFile();
        if (fault == Fault::Full) {
            // The save comes before the cache: room for two copies of the save (the temporary
            // file and the one it replaces) and some to spare.
            const std::int64_t freed = engine::storage::relieveSpace(2 * bytes + (1 << 20));
            engine::log::warning("the device is full: " + std::to_string(freed) +
                                 " bytes of cached content are dropped for the save");
            if (freed > 0) {
                // The store still holds the text, so the retry needs no new serialization.
                fault = store->SaveFile();
            }
        }
    } catch (const std::exception& e) {
        engine::log::error(std::string("saving the player data failed, the previous save is kept: ") +
                           e.what());
    }
    if (fault != Fault::None) {
        engine::log::error(std::string("the progress is not saved (") + engine::storage::faultName(fault) +
                           "); the next save tries again");
        if (!saveFailureTold_ && onSaveFailed) {
            // Set before the call, so a handler that saves again is not called a second time.
            saveFailureTold_ = true;
            onSaveFailed(fault);
        }
    }
    return fault;
}

std::vector<std::string> DataManager::GetAllKey() const {
    return UserFileData::GetInstance()->GetAllKey();
}

void DataManager::DeleteAll() {
    gameDataInfos = std::make_shared<GameAllDataAsset>();
    // Drops the process-wide store as well; the Save that follows builds a new one and writes the
    // default tree into it.
    UserFileData::GetInstance()->DeleteFile();
    Save();
}

} // namespace VantyrGame
