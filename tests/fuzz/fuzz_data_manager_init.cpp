// Start-up on a damaged save: any bytes as "userdatar.dat" must let Init give a tree and
// a save write a file that the next start loads as the same tree.
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/DataManager.h"
#include "game/data/UserFileData.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace VantyrGame;

namespace {

// The folder is made on the first call and kept for the whole process. The process id in its name
// keeps fuzzers running side by side out of each other's files.
const std::filesystem::path& fuzzFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("diff_fuzz_init_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::paths::setDataFolder(dir);
        engine::log::setStderrMuted(true);
        return dir;
    }();
    return folder;
}

void clearFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(entry.path());
    }
}

std::string startedTreeJson() {
    // UserFileData is a single instance that outlives each DataManager, so it is set up again
    // before a start is imitated.
    UserFileData::GetInstance()->ReInit();
    DataManager manager;
    manager.Init();
    if (!manager.GetData()) {
        std::abort();
    }
    return manager.GetAllDataJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzzFolder();
    clearFolder(folder);
    {
        // The inner scope closes the stream, so the bytes are in the file before Init reads it.
        std::ofstream out(folder / UserFileData::fileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The tree of the first start is the reference, since damaged bytes need not match what Init
    // makes of them.
    const std::string first = startedTreeJson();
    {
        // Saves from a second manager, gone before the last start, so the comparison below goes
        // through the file it wrote.
        DataManager manager;
        manager.Init();
        manager.Save();
    }
    if (startedTreeJson() != first) {
        std::abort();
    }
    return 0;
}
