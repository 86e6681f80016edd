/*
 * Gives each test its own data folder and points the shared UserFileData instance at it, then
 * removes both the save and the folder afterwards. Tests reach the files through the path and byte
 * helpers, and reopenStore gives a second store beside the shared one.
 */
#pragma once

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/data/UserFileData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace datatest {

/// A fresh data folder per test (tests run in parallel processes) with a fresh save store.
class TempDataFolder : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // Names of parameterised tests contain slashes, which would turn one folder into
            // nested ones.
            if (c == '/') {
                c = '_';
            }
        }
        dir =
            std::filesystem::temp_directory_path() / ("diffdata_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an earlier run with the same process number may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::paths::setDataFolder(dir);
        engine::log::setStderrMuted(true);
        // Comes after setDataFolder, so that the shared store starts over on the new folder.
        VantyrGame::UserFileData::GetInstance()->ReInit();
    }

    void TearDown() override {
        // The observer is static and would otherwise outlive the test that set it.
        VantyrGame::UserFileData::SetSaveStepObserver(nullptr);
        VantyrGame::UserFileData::GetInstance()->DeleteFile();
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }

    /// A store that reads the disk anew, as the next start of the app does.
    static std::shared_ptr<VantyrGame::UserFileData> reopenStore() {
        return std::make_shared<VantyrGame::UserFileData>();
    }

    std::filesystem::path mainFile() const { return dir / VantyrGame::UserFileData::fileName; }
    std::filesystem::path tmpFile() const { return dir / VantyrGame::UserFileData::fileNameTmp; }

    static std::string readAll(const std::filesystem::path& file) {
        // A file that cannot be opened reads as an empty string, so callers check for emptiness.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void writeAll(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

} // namespace datatest
