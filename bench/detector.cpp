// The difference detector on a real level pair, and the steps of making one level.
#include "detector/Detector.h"
#include "detector/ColourVision.h"
#include "detector/LevelTemplate.h"
#include "levelgen/Generator.h"
#include "levelgen/Render.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

namespace det = tools::detector;
namespace gen = tools::levelgen;

gen::LevelRecipe hardRecipe() {
    gen::LevelRecipe recipe;
    recipe.key = "ClickArea_Stage_60";
    recipe.theme = gen::Theme::Kitchen;
    recipe.seed = 1060;
    recipe.differences = 12;
    recipe.difficulty = 0.9;
    return recipe;
}

// A 1040 x 740 pair as the player sees it: decoded from the pack's JPEGs.
struct DecodedPair {
    det::Image up;
    det::Image down;
};

const det::LevelFiles& hardLevelFiles();

const DecodedPair& hardPair() {
    static const DecodedPair pair{det::decodeImage(hardLevelFiles().upJpeg, "up").image,
                                  det::decodeImage(hardLevelFiles().downJpeg, "down").image};
    return pair;
}

// A flat-coloured 640 x 480 pair as an author draws one, as PNG files: thirty flat boxes on
// a plain ground, six of them recoloured in the lower picture.
struct PngPair {
    std::string up;
    std::string down;
};

det::Image flatPicture(bool lower) {
    det::Image image;
    image.width = 640;
    image.height = 480;
    image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
    const auto fill = [&](int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int py = y; py < std::min(y + h, image.height); ++py) {
            for (int px = x; px < std::min(x + w, image.width); ++px) {
                std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(py) * image.width + px) * 3;
                p[0] = r;
                p[1] = g;
                p[2] = b;
            }
        }
    };
    fill(0, 0, image.width, image.height, 120, 180, 220);
    std::uint32_t seed = 640480;
    const auto next = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int i = 0; i < 30; ++i) {
        fill(next(600), next(440), 20 + next(80), 20 + next(60), static_cast<std::uint8_t>(next(256)),
             static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(next(256)));
    }
    // The differences: one 36 px box in each cell of a 3 x 2 grid, far enough apart to be fair.
    for (int cell = 0; cell < 6; ++cell) {
        const int x = 70 + (cell % 3) * 213;
        const int y = 100 + (cell / 3) * 240;
        fill(x, y, 36, 36, lower ? 250 : 30, lower ? 40 : 200, 40);
    }
    return image;
}

const PngPair& flatPngPair() {
    static const PngPair pair = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("bench_detector_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto pngBytes = [&](bool lower) {
            const std::filesystem::path file = folder / (lower ? "down.png" : "up.png");
            det::writePng(flatPicture(lower), file);
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        PngPair made{pngBytes(false), pngBytes(true)};
        std::filesystem::remove_all(folder);
        return made;
    }();
    return pair;
}

// Decoding both PNG files (side by side) and finding their differences: what
// `diff_detect --check` does.
void BM_DecodeAndDetectFlatPngPair(benchmark::State& state) {
    const PngPair& pair = flatPngPair();
    for (auto _ : state) {
        const det::PairLoad decoded = det::decodePair(pair.up, "up.png", pair.down, "down.png");
        det::Detection detection = det::detect(decoded.up.image, decoded.down.image, det::Settings{});
        benchmark::DoNotOptimize(detection);
        if (!detection.ok() || detection.spots.size() != 6) {
            state.SkipWithError(("the flat pair is not a fair level: " + detection.error).c_str());
            break;
        }
    }
}
BENCHMARK(BM_DecodeAndDetectFlatPngPair)->Unit(benchmark::kMillisecond);

// One picture after the other, on one core.
void BM_DecodeFlatPngPair(benchmark::State& state) {
    const PngPair& pair = flatPngPair();
    for (auto _ : state) {
        benchmark::DoNotOptimize(det::decodeImage(pair.up, "up.png"));
        benchmark::DoNotOptimize(det::decodeImage(pair.down, "down.png"));
    }
}
BENCHMARK(BM_DecodeFlatPngPair)->Unit(benchmark::kMillisecond);

const det::LevelFiles& hardLevelFiles() {
    static const det::LevelFiles files = gen::generateLevel(hardRecipe(), det::Settings{}).files;
    return files;
}

// Decoding the pack's two JPEGs of a level (side by side) and finding its twelve differences.
void BM_DecodeAndDetectLevelJpegPair(benchmark::State& state) {
    const det::LevelFiles& files = hardLevelFiles();
    for (auto _ : state) {
        const det::PairLoad decoded = det::decodePair(files.upJpeg, "up.jpg", files.downJpeg, "down.jpg");
        det::Detection detection = det::detect(decoded.up.image, decoded.down.image, det::Settings{});
        benchmark::DoNotOptimize(detection);
        if (!detection.ok() || detection.spots.size() != 12) {
            state.SkipWithError("the benchmark pair is not a fair level");
            break;
        }
    }
}
BENCHMARK(BM_DecodeAndDetectLevelJpegPair)->Unit(benchmark::kMillisecond);

// `diff_detect --check` as a process of its own on the level's two JPEG files, exec to exit:
// what a script that checks a folder of pairs pays for each. DIFF_BENCH_DETECT names another
// build's program to measure instead, so two builds compare in one run.
void BM_DiffDetectCheckProcess(benchmark::State& state) {
    const det::LevelFiles& files = hardLevelFiles();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "diff-bench-detect-process";
    std::filesystem::create_directories(folder);
    const std::filesystem::path up = folder / "up.jpg";
    const std::filesystem::path down = folder / "down.jpg";
    std::ofstream(up, std::ios::binary) << files.upJpeg;
    std::ofstream(down, std::ios::binary) << files.downJpeg;
    const char* other = std::getenv("DIFF_BENCH_DETECT");
    const std::string program = other != nullptr && *other != '\0' ? other : DIFF_DETECT_EXE;
    std::vector<std::string> args{program, "--check", "--up", up.string(), "--down", down.string()};
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("diff_detect --check failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DiffDetectCheckProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// One picture after the other, on one core.
void BM_DecodeLevelJpegPair(benchmark::State& state) {
    const det::LevelFiles& files = hardLevelFiles();
    for (auto _ : state) {
        benchmark::DoNotOptimize(det::decodeImage(files.upJpeg, "up.jpg"));
        benchmark::DoNotOptimize(det::decodeImage(files.downJpeg, "down.jpg"));
    }
}
BENCHMARK(BM_DecodeLevelJpegPair)->Unit(benchmark::kMillisecond);

void BM_DetectLevelPair(benchmark::State& state) {
    const DecodedPair& pair = hardPair();
    for (auto _ : state) {
        det::Detection detection = det::detect(pair.up, pair.down, det::Settings{});
        benchmark::DoNotOptimize(detection);
        if (!detection.ok() || detection.spots.size() != 12) {
            state.SkipWithError("the benchmark pair is not a fair level");
            break;
        }
    }
}
BENCHMARK(BM_DetectLevelPair)->Unit(benchmark::kMillisecond);

// The same with the mask grown within a circle.
void BM_DetectLevelPairRound(benchmark::State& state) {
    const DecodedPair& pair = hardPair();
    det::Settings settings;
    settings.growth = det::MaskGrowth::Round;
    for (auto _ : state) {
        det::Detection detection = det::detect(pair.up, pair.down, settings);
        benchmark::DoNotOptimize(detection);
        if (!detection.ok()) {
            state.SkipWithError(("the benchmark pair is not a fair level: " + detection.error).c_str());
            break;
        }
    }
}
BENCHMARK(BM_DetectLevelPairRound)->Unit(benchmark::kMillisecond);

// The colour-vision check of every spot of the pair (normal sight and the three dichromacies).
void BM_CheckVisibleToAll(benchmark::State& state) {
    const DecodedPair& pair = hardPair();
    std::vector<det::Rect> areas;
    for (const det::Spot& spot : det::detect(pair.up, pair.down, det::Settings{}).spots) {
        areas.push_back(spot.tap);
    }
    for (auto _ : state) {
        const std::string hard = det::checkVisibleToAll(pair.up, pair.down, areas, det::VisionSettings{});
        if (!hard.empty()) {
            state.SkipWithError(hard.c_str());
            break;
        }
    }
}
BENCHMARK(BM_CheckVisibleToAll)->Unit(benchmark::kMillisecond);

void BM_RenderScene(benchmark::State& state) {
    const gen::Scene scene = gen::composeScene(hardRecipe(), 1060);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen::render(scene));
    }
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond);

// The JPEG round trip and the full scan of one pair (an unchanged pair, so no spots come out).
void BM_EncodeDecodeAndDetect(benchmark::State& state) {
    const gen::Scene scene = gen::composeScene(hardRecipe(), 1060);
    const det::Image picture = gen::render(scene);
    for (auto _ : state) {
        benchmark::DoNotOptimize(det::buildLevel("ClickArea_Stage_60", picture, picture, det::Settings{}));
    }
}
BENCHMARK(BM_EncodeDecodeAndDetect)->Unit(benchmark::kMillisecond);

void BM_GenerateHardLevel(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen::generateLevel(hardRecipe(), det::Settings{}));
    }
}
BENCHMARK(BM_GenerateHardLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
