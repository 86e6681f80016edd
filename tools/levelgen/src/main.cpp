// levelgen: draws every level of a recipe file and writes its pictures and template into the pack.
#include "levelgen/Recipe.h"
#include "levelgen/Report.h"
#include "packer/FileWrite.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

namespace {

namespace det = tools::detector;
namespace gen = tools::levelgen;

// Removes level files that no recipe makes any more, so a renamed level leaves nothing behind.
void removeStale(const std::filesystem::path& levels, const std::set<std::string>& produced) {
    // With the error_code overload a folder that cannot be opened yields an empty range, so a
    // missing levels folder means nothing is removed instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(levels, error)) {
        const std::string name = entry.path().filename().string();
        // Only the bare file name is compared, so the names in the set must carry no folder part;
        // main strips it before filling the set. Subfolders are left alone.
        if (entry.is_regular_file() && !produced.count(name)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

std::string named(const gen::Difference& d) {
    // Fifteen characters and the terminator fit; snprintf cuts a longer number short instead of
    // writing past the buffer.
    char score[16];
    std::snprintf(score, sizeof score, "%.2f", d.measure.score);
    return std::string(gen::editName(d.kind)) + " " + gen::kindInfo(d.thing).name + " " + score;
}

// The line of the level report: the level's measured score and its hardest and easiest difference.
gen::LevelSummary summaryOf(const gen::LevelRecipe& recipe, const gen::GeneratedLevel& level) {
    gen::LevelSummary s;
    s.key = recipe.key;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    s.main = recipe.key.rfind("ClickArea_Stage_", 0) == 0;
    // Finds the last character that is not a digit; the number starts right after it.
    // "ClickArea_Stage_12" gives index 15, so the text from 16 on is "12". A key without trailing
    // digits gets 0, and for a key of digits alone npos + 1 wraps to 0, which takes the whole key.
    const size_t digits = recipe.key.find_last_not_of("0123456789");
    s.number = digits + 1 < recipe.key.size() ? std::stoi(recipe.key.substr(digits + 1)) : 0;
    s.difficulty = recipe.difficulty;
    s.score = level.score;
    const auto& list = level.differences;
    const auto [easiest, hardest] =
        std::minmax_element(list.begin(), list.end(),
                            [](const auto& a, const auto& b) { return a.measure.score < b.measure.score; });
    // An empty list makes minmax_element return end twice; the guard keeps it from being
    // dereferenced and leaves both texts unset. The highest score goes to weakest, the lowest to
    // strongest.
    if (hardest != list.end()) {
        s.weakest = named(*hardest);
        s.strongest = named(*easiest);
    }
    return s;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the level pictures of a recipe file and derives their spots."};
    std::string recipePath;
    std::string outDir;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string only;
    std::string reportPath;
    std::string plotPath;
    app.add_option("--recipe", recipePath, "the level recipe file")->required();
    app.add_option("--out", outDir, "the content folder; levels/ inside it is owned by this program")
        ->required();
    app.add_option("--jobs", jobs, "worker threads");
    app.add_option("--only", only, "make only this level (keeps other files)");
    app.add_option("--report", reportPath, "write the level report (measured difficulty per level) here");
    app.add_option("--plot", plotPath, "draw the measured difficulty of every level into this PNG");
    // The macro returns from main by itself on a bad command line and on --help.
    CLI11_PARSE(app, argc, argv);

    const gen::RecipeBook book = gen::loadRecipes(recipePath);
    if (!book.ok()) {
        std::cerr << "levelgen: " << book.error << "\n";
        return 1;
    }
    const std::filesystem::path out(outDir);
    // Shared by the workers: each post-increment hands out an index once, so no level is made
    // twice and a thread with quick levels simply takes more of them.
    std::atomic<size_t> nextLevel{0};
    std::atomic<bool> failed{false};
    std::mutex reportLock;
    std::vector<gen::LevelSummary> summaries;
    const det::Settings settings;
    const auto worker = [&] {
        for (size_t i = nextLevel++; i < book.levels.size(); i = nextLevel++) {
            const gen::LevelRecipe& recipe = book.levels[i];
            if (!only.empty() && recipe.key != only) {
                continue;
            }
            const gen::GeneratedLevel level = recipe.upPicture.empty() ? gen::generateLevel(recipe, settings)
                                                                       : gen::authoredLevel(recipe, settings);
            bool written = level.files.ok();
            if (written) {
                // The chain stops at the first failed write. The template comes last, so a new one
                // is never written unless both of its pictures were.
                written =
                    tools::packer::writeIfChanged(out / det::upPictureFile(recipe.key), level.files.upJpeg) &&
                    tools::packer::writeIfChanged(out / det::downPictureFile(recipe.key),
                                                  level.files.downJpeg) &&
                    tools::packer::writeIfChanged(out / det::templateFile(recipe.key),
                                                  level.files.templateJson);
            }
            // Taken only after the drawing and writing, so the slow work runs in parallel; it
            // guards the summaries and keeps error lines from mixing. Summaries therefore stand in
            // finishing order, which can differ between runs.
            std::lock_guard lock(reportLock);
            if (level.files.ok() && recipe.upPicture.empty()) {
                summaries.push_back(summaryOf(recipe, level));
            }
            if (!level.files.ok()) {
                std::cerr << "levelgen: " << level.files.error << "\n";
                // The flag does not stop the other workers, so one run names every level that
                // fails.
                failed = true;
            } else if (!written) {
                std::cerr << "levelgen: cannot write the files of " << recipe.key << " into " << outDir
                          << "\n";
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t) {
        threads.emplace_back(worker);
    }
    // Once all threads are joined, the summaries can be read below without the lock.
    for (auto& thread : threads) {
        thread.join();
    }
    // Leaving here means a run with a failed level writes no report and deletes no old files.
    if (failed) {
        return 1;
    }
    if (!reportPath.empty()) {
        std::ofstream report(reportPath, std::ios::binary);
        report << gen::levelReport(summaries);
        // A file that could not be opened leaves the stream in a failed state, so this one test
        // after the output covers that case too.
        if (!report) {
            std::cerr << "levelgen: cannot write the level report " << reportPath << "\n";
            return 1;
        }
    }
    if (!plotPath.empty() && !gen::writeDifficultyPlot(summaries, plotPath)) {
        std::cerr << "levelgen: cannot write the difficulty plot " << plotPath << "\n";
        return 1;
    }
    if (only.empty()) {
        // This is a warning only: the exit code stays 0 and the clean-up still runs. With --only
        // there is at most a part of the run to judge, so it is skipped.
        if (const std::string fault = gen::checkRise(summaries); !fault.empty()) {
            std::cerr << "levelgen: the main run does not rise: " << fault << "\n";
        }
    }
    if (only.empty()) {
        std::set<std::string> produced;
        // Built from the whole recipe book, not from what was written just now, so files whose
        // bytes did not change are kept as well.
        for (const auto& recipe : book.levels) {
            for (const auto& file : {det::upPictureFile(recipe.key), det::downPictureFile(recipe.key),
                                     det::templateFile(recipe.key)}) {
                produced.insert(std::filesystem::path(file).filename().string());
            }
        }
        removeStale(out / "levels", produced);
    }
    std::cout << "levelgen: " << book.levels.size() << " levels in " << (out / "levels").string() << "\n";
    return 0;
}
