/*
 * Runs the asset system against a real content source and checks what it downloads, caches, loads
 * and refuses. The base fixture publishes a small pack on a local server and points a system with
 * its own cache folder at it. Tests start asynchronous operations and pump until they are done. A
 * system must be initialized, which gives it a catalog, before keys can be resolved. Derived
 * fixtures change the pack, the server's behaviour, the room for the cache or the links in its
 * folder, or replace the server with a pack on disk.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"
#include "engine/scene/BehaviourRegistry.h"

#include "CaseNames.h"
#include "PackServer.h"
#include "TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::AssetType;
using testsupport::Fault;

/// Stands in for the game's level behaviour so level templates parse.
class DifferenceClickArea : public engine::Component {
public:
    // Accepts whatever fields a level carries; tests read those from the parsed template.
    void deserialize(const nlohmann::json&) override {}
};

// The content most tests start from: two levels, a table and a sound, so that each asset type can
// be loaded by key.
testsupport::TestPack makePack() {
    testsupport::TestPack pack;
    pack.addLevel(1);
    pack.addLevel(2);
    pack.addFile("config/DataConfig.json", R"({"levels":[1,2]})");
    pack.addEntry("DataConfig", "table", "config/DataConfig.json");
    // The length is given because the text holds NUL bytes, at which the plain constructor would
    // stop after "OggS". 4 + 2 + 16 characters and the literal's closing NUL make 23.
    pack.addFile("audio/click.ogg", std::string("OggS\0\0fake audio bytes", 23));
    pack.addEntry("Audio/click", "audio", "audio/click.ogg");
    return pack;
}

// Adds up sizes as the pack has them, the figure that download sizes are compared with. at()
// throws for a path the pack lacks, so a misspelt one cannot count as zero.
std::int64_t bytesOf(const testsupport::TestPack& pack, const std::vector<std::string>& paths) {
    std::int64_t total = 0;
    for (const auto& p : paths) {
        total += static_cast<std::int64_t>(pack.files().at(p).size());
    }
    return total;
}

// What the key Level_1 needs: the template itself and the two pictures it refers to.
const std::vector<std::string> kLevel1Files = {"levels/Level_1.json", "levels/Level_1_up.png",
                                               "levels/Level_1_down.png"};

class AssetSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must precede the first load of a level, since a template with an unregistered type does
        // not parse.
        engine::BehaviourRegistry::add<DifferenceClickArea>("DifferenceClickArea");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<testsupport::TempFolder>(std::string("diff-assets-") +
                                                             info->test_suite_name() + "-" + info->name());
        folder_ = scratch_->path();
        pack_ = makePack();
        // Tests that change pack_ afterwards publish it again before they expect the server to
        // offer the change.
        server_.publish(pack_);
        system_ = makeSystem();
    }
    void TearDown() override {
        // The system goes first, while the folder it works in still exists.
        system_.reset();
        // This switch is shared by the whole process, so a test that went offline would otherwise
        // take the following ones with it.
        engine::net::setForcedOffline(false);
        scratch_.reset();
    }

    // A second system made over the same cache folder plays the part of the application's next
    // start.
    std::unique_ptr<engine::AssetSystem> makeSystem() {
        auto system = std::make_unique<engine::AssetSystem>(folder_ / "AssetCache");
        system->setContentAddress(server_.url());
        return system;
    }

    // Pumps on the test's thread until the operation has ended, well or badly. A fatal failure in
    // here leaves this helper and not the calling test, which goes on with its next line.
    template <class T> void finish(const engine::AsyncOperation<T>& op) {
        ASSERT_TRUE(testsupport::pumpUntil([&] { return op.isDone(); })) << "operation never completed";
    }
    template <class T> void expectSuccess(const engine::AsyncOperation<T>& op) {
        finish(op);
        ASSERT_TRUE(op.succeeded()) << op.error();
    }
    void initialize(engine::AssetSystem& system) { expectSuccess(system.initialize()); }

    // Asks how many bytes are still missing for the given keys. A failed query gives -1, which no
    // real size equals.
    std::int64_t downloadSize(std::vector<std::string> names) {
        auto op = system_->getDownloadSize(std::move(names));
        expectSuccess(op);
        return op.succeeded() ? op.result() : -1;
    }

    // The cache repeats the pack's folders below `files`, so a pack path maps straight to its
    // cached copy.
    fs::path cached(const std::string& path) const { return folder_ / "AssetCache" / "files" / path; }

    // Lists what unfinished writes leave behind: names with ".part-" in them and files ending in
    // ".tmp".
    std::vector<fs::path> partialFiles() const {
        std::vector<fs::path> found;
        // The directory iterator throws on a folder that does not exist, and before the first
        // write there may be none.
        if (!fs::exists(folder_ / "AssetCache")) {
            return found;
        }
        for (const auto& e : fs::recursive_directory_iterator(folder_ / "AssetCache")) {
            if (e.path().string().find(".part-") != std::string::npos || e.path().extension() == ".tmp") {
                found.push_back(e.path());
            }
        }
        return found;
    }

    std::unique_ptr<testsupport::TempFolder> scratch_; ///< its own folder: parallel runs never share one
    fs::path folder_;
    testsupport::TestPack pack_;
    testsupport::PackServer server_;
    std::unique_ptr<engine::AssetSystem> system_;
};

TEST_F(AssetSystemTest, ColdCacheDownloadsThenLoadsATemplateWithItsPictures) {
    initialize(*system_);
    EXPECT_EQ(downloadSize({"Level_1"}), bytesOf(pack_, kLevel1Files));

    auto download = system_->downloadDependencies({"Level_1"});
    expectSuccess(download);
    EXPECT_EQ(download.status().totalBytes, bytesOf(pack_, kLevel1Files));
    EXPECT_EQ(download.status().downloadedBytes, download.status().totalBytes);
    EXPECT_FLOAT_EQ(download.percentComplete(), 1.0f);
    for (const auto& p : kLevel1Files) {
        EXPECT_TRUE(fs::exists(cached(p))) << p;
    }
    // Nothing is missing any more, so the same question that gave the full size before now gives
    // 0.
    EXPECT_EQ(downloadSize({"Level_1"}), 0);

    auto load = system_->load("Level_1", AssetType::Template);
    expectSuccess(load);
    // A reference into the operation's result: `load` has to stay alive while it is used.
    const auto& asset = *load.result();
    ASSERT_TRUE(asset.tmpl);
    EXPECT_EQ(asset.tmpl->name(), "Level_1");
    EXPECT_EQ(asset.tmpl->rootType(), "DifferenceClickArea");
    // The field names the picture by its catalog key, not by its file, and the same key finds it
    // in `sprites`.
    EXPECT_EQ(asset.tmpl->fields()["sp_Up"], "Levels/Level_1/up");
    ASSERT_EQ(asset.sprites.size(), 2u);
    const auto& up = asset.sprites.at("Levels/Level_1/up");
    EXPECT_EQ(up->width(), 64);
    EXPECT_EQ(up->height(), 48);
    EXPECT_EQ(up->key(), "Levels/Level_1/up");
    // The pack stores PNG files, yet the sprite offers one fixed pixel format.
    EXPECT_EQ(up->surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(system_->resolveSprite("Levels/Level_1/up"), up)
        << "a held load's sprite resolves without decoding";
    EXPECT_TRUE(partialFiles().empty());
}

TEST_F(AssetSystemTest, LoadsEveryTypeByKey) {
    initialize(*system_);
    // Nothing was downloaded beforehand, so each load has to fetch its own file. All three are
    // started before the first is waited for.
    auto table = system_->load("DataConfig", AssetType::Table);
    auto audio = system_->load("Audio/click", AssetType::Audio);
    auto sprite = system_->load("Levels/Level_2/down", AssetType::Sprite);
    expectSuccess(table);
    expectSuccess(audio);
    expectSuccess(sprite);
    EXPECT_EQ(table.result()->bytes, R"({"levels":[1,2]})");
    EXPECT_EQ(audio.result()->bytes, pack_.files().at("audio/click.ogg"));
    EXPECT_EQ(sprite.result()->sprite->width(), 64);
}

TEST_F(AssetSystemTest, LoadOfAnUnknownKeyOrTheWrongTypeFails) {
    initialize(*system_);
    auto unknown = system_->load("Nope", AssetType::Template);
    // The key exists, but as a table: the type asked for is part of the lookup.
    auto wrongType = system_->load("DataConfig", AssetType::Sprite);
    finish(unknown);
    finish(wrongType);
    EXPECT_FALSE(unknown.succeeded());
    EXPECT_FALSE(wrongType.succeeded());
    auto size = system_->getDownloadSize({"Nope"});
    finish(size);
    EXPECT_FALSE(size.succeeded());
    EXPECT_NE(size.error().find("Nope"), std::string::npos);
}

TEST_F(AssetSystemTest, WarmCacheMakesNoRequestAtAll) {
    initialize(*system_);
    expectSuccess(system_->downloadDependencies({"Source"}));
    // Closes the first system before the second opens the same folder. The counters are reset
    // next, so that they show the second start alone.
    system_.reset();
    server_.resetCounts();

    system_ = makeSystem();
    initialize(*system_);
    EXPECT_EQ(downloadSize({"Source"}), 0);
    expectSuccess(system_->downloadDependencies({"Source"}));
    expectSuccess(system_->load("Level_2", AssetType::Template));
    EXPECT_EQ(server_.fileRequests(), 0);
    EXPECT_EQ(server_.requests("catalog.json"), 0) << "the cached catalog is used";
}

TEST_F(AssetSystemTest, ANewCatalogFetchesOnlyTheChangedFiles) {
    initialize(*system_);
    expectSuccess(system_->downloadDependencies({"Source"}));

    auto check = system_->checkForCatalogUpdates();
    expectSuccess(check);
    // An unchanged catalog is a success with an empty list, not a failure.
    EXPECT_TRUE(check.result().empty());

    // Replaces the picture's bytes under the same path; the new catalog therefore differs in that
    // file.
    pack_.addFile("levels/Level_1_up.png", testsupport::pictureBytes(64, 48, 99));
    server_.publish(pack_);
    server_.resetCounts();

    check = system_->checkForCatalogUpdates();
    expectSuccess(check);
    // The names found here are handed to updateCatalogs; checking alone does not switch to the new
    // catalog.
    ASSERT_EQ(check.result().size(), 1u);
    auto update = system_->updateCatalogs(check.result());
    expectSuccess(update);
    EXPECT_EQ(update.result(), check.result());
    EXPECT_GT(update.status().totalBytes, 0);

    // Cached files whose content did not change stay valid under the new catalog, so one picture
    // is all that is missing.
    EXPECT_EQ(downloadSize({"Source"}), bytesOf(pack_, {"levels/Level_1_up.png"}));
    expectSuccess(system_->downloadDependencies({"Source"}));
    EXPECT_EQ(server_.fileRequests(), 1);
    EXPECT_EQ(server_.requests("levels/Level_1_up.png"), 1);

    auto recheck = system_->checkForCatalogUpdates();
    expectSuccess(recheck);
    EXPECT_TRUE(recheck.result().empty());
}

TEST_F(AssetSystemTest, ASlowServerStillDelivers) {
    initialize(*system_);
    // Set after initialize, so the content files are what arrives late.
    server_.setDelay(std::chrono::milliseconds(300));
    expectSuccess(system_->downloadDependencies({"Level_1"}));
    EXPECT_EQ(downloadSize({"Level_1"}), 0);
}

// The server faults by the names their test cases carry.
std::string faultName(Fault fault) {
    // Has no default branch, so compilers can warn when a new fault is added without a name. The
    // return below covers values outside the enumeration.
    switch (fault) {
    case Fault::None:
        return "none";
    case Fault::NotFound:
        return "notFound";
    case Fault::Truncate:
        return "truncatedBody";
    case Fault::Corrupt:
        return "wrongHash";
    case Fault::Stall:
        return "stall";
    case Fault::ServerError:
        return "serverError";
    case Fault::Endless:
        return "endlessBody";
    case Fault::Trickle:
        return "trickle";
    }
    return "unknown";
}

} // namespace

// GoogleTest finds a value's printer in the value's own namespace.
namespace testsupport {
static void PrintTo(Fault fault, std::ostream* os) {
    *os << faultName(fault);
}
} // namespace testsupport

namespace {

class BrokenDownload : public AssetSystemTest, public ::testing::WithParamInterface<Fault> {};

// Limits short enough for a test: a trickle fails within about a second.
engine::DownloadLimits quickLimits() {
    engine::DownloadLimits limits;
    // Filled by position, so a change in the order of the struct's fields changes what these
    // numbers mean. The limits for other kinds of transfer keep their defaults.
    limits.contentFile = {0, 200, 1, 5.0};
    return limits;
}

TEST_P(BrokenDownload, FailsLeavesNothingCachedAndARetrySucceeds) {
    system_->setDownloadLimits(quickLimits());
    initialize(*system_);
    // One of the level's three files is faulty; the others are served normally, which the size
    // check further down relies on.
    server_.setFault("levels/Level_1_up.png", GetParam());

    auto download = system_->downloadDependencies({"Level_1"});
    finish(download);
    EXPECT_FALSE(download.succeeded());
    // Bytes that arrived but are not what the catalog says are damaged content; a transfer that
    // could not complete is not.
    const bool damaged = GetParam() == Fault::Corrupt || GetParam() == Fault::Endless;
    EXPECT_EQ(download.failureKind(),
              damaged ? engine::FailureKind::Damaged : engine::FailureKind::Unreachable)
        << download.error();
    EXPECT_NE(download.error().find("levels/Level_1_up.png"), std::string::npos) << download.error();
    EXPECT_FALSE(fs::exists(cached("levels/Level_1_up.png")));
    EXPECT_TRUE(partialFiles().empty());
    // The level's other two files did arrive and stay cached, so a retry has to fetch this picture
    // alone.
    EXPECT_EQ(downloadSize({"Level_1"}), bytesOf(pack_, {"levels/Level_1_up.png"}));
    // The fault is still in place, so the load's own attempt to get the picture fails as well.
    auto load = system_->load("Level_1", AssetType::Template);
    finish(load);
    EXPECT_FALSE(load.succeeded());

    server_.clearFaults();
    // The same system succeeds as soon as the server does: it does not hold on to the earlier
    // failure.
    expectSuccess(system_->downloadDependencies({"Level_1"}));
    expectSuccess(system_->load("Level_1", AssetType::Template));
}

// Fault::Stall is not in this list; the shutdown test below uses it.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenDownload,
                         ::testing::Values(Fault::NotFound, Fault::Truncate, Fault::Corrupt,
                                           Fault::ServerError, Fault::Endless, Fault::Trickle),
                         [](const auto& param) { return faultName(param.param); });

// One of the two catalog files, the fault the server shows for it, and a part of the error that
// must result.
struct CatalogFaultCase {
    const char* name;
    const char* path;
    Fault fault;
    const char* problem; ///< in the initialize error
};

void PrintTo(const CatalogFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CatalogFault : public AssetSystemTest, public ::testing::WithParamInterface<CatalogFaultCase> {};

// An empty cache and a server at fault: the catalog cannot be had, the failure is prompt, and
// what was received never grows past its kind's ceiling.
TEST_P(CatalogFault, FailsTheFirstInitializeAndARetryOnceMendedSucceeds) {
    server_.setFault(GetParam().path, GetParam().fault);
    auto init = system_->initialize();
    finish(init);
    EXPECT_FALSE(init.succeeded());
    EXPECT_NE(init.error().find(GetParam().problem), std::string::npos) << init.error();
    server_.clearFaults();
    // Initializing again on the same object is allowed after a failure; no new system is needed.
    auto again = system_->initialize();
    finish(again);
    EXPECT_TRUE(again.succeeded()) << again.error();
}

// A hash file may take 1024 bytes and a catalog 67108864, which is 64 * 1024 * 1024. The corrupt
// catalog is caught by comparing it with the hash that was fetched separately.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogFault,
    ::testing::Values(
        CatalogFaultCase{"hashServerError", "catalog.hash", Fault::ServerError, "HTTP/500"},
        CatalogFaultCase{"endlessHash", "catalog.hash", Fault::Endless, "larger than 1024 bytes"},
        CatalogFaultCase{"endlessCatalog", "catalog.json", Fault::Endless, "larger than 67108864 bytes"},
        CatalogFaultCase{"catalogCutOff", "catalog.json", Fault::Truncate, "catalog"},
        CatalogFaultCase{"malformedCatalog", "catalog.json", Fault::Corrupt, "does not match its hash"}),
    testsupport::CaseName{});

// A pack whose hashes are right but whose level picture is no picture, and one whose level
// template nests without end.
class UnusableContent : public AssetSystemTest {
protected:
    void SetUp() override {
        // The base publishes the usual pack first and does not initialize the system, so the
        // catalog that the tests fetch is the one published at the end of this method.
        AssetSystemTest::SetUp();
        pack_.addFile("levels/Level_1_up.png", "these bytes are no picture");
        nlohmann::json deep = nlohmann::json::object();
        std::string nested = "{\"name\":\"obj_AreaInfo\"";
        // Each round opens one more child and the second loop closes as many, giving 100000 levels
        // where 256 are allowed.
        for (int i = 0; i < 100000; ++i) {
            nested += ",\"children\":[{\"name\":\"n\"";
        }
        for (int i = 0; i < 100000; ++i) {
            nested += "}]";
        }
        nested += "}";
        // The catalog gets the hash of these very bytes, so the download passes its check and the
        // refusal has to come from reading the template.
        pack_.addFile("levels/Level_2.json", "{\"template\":\"Level_2\",\"root\":" + nested + "}");
        server_.publish(pack_);
    }
};

TEST_F(UnusableContent, AnUndecodablePictureFailsTheLoadAsDamagedAndLeavesTheCache) {
    initialize(*system_);
    // Has to exist before the load starts, or the message about the dropped file would not be
    // captured.
    engine::LogCapture log;
    auto load = system_->load("Level_1", AssetType::Template);
    finish(load);
    EXPECT_FALSE(load.succeeded());
    EXPECT_EQ(load.failureKind(), engine::FailureKind::Damaged);
    EXPECT_NE(load.error().find("levels/Level_1_up.png"), std::string::npos) << load.error();
    EXPECT_TRUE(log.contains("levels/Level_1_up.png cannot be used and is dropped from the cache",
                             engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(cached("levels/Level_1_up.png")));
    // Just the file that cannot be used is dropped; its neighbour stays, so a retry costs one
    // picture.
    EXPECT_TRUE(fs::exists(cached("levels/Level_1_down.png")));
}

TEST_F(UnusableContent, ATemplateNestedWithoutEndIsRefusedNamingItsFile) {
    initialize(*system_);
    auto load = system_->load("Level_2", AssetType::Template);
    finish(load);
    EXPECT_FALSE(load.succeeded());
    EXPECT_EQ(load.failureKind(), engine::FailureKind::Damaged);
    // The limit is reported with the file's name, which also shows that reading stopped by rule
    // and did not run out of stack.
    EXPECT_NE(load.error().find("levels/Level_2.json: nests deeper than 256 levels"), std::string::npos)
        << load.error();
    EXPECT_FALSE(fs::exists(cached("levels/Level_2.json")));
}

// Pictures whose headers claim sizes that would take gigabytes to decode: a real picture with
// its header's width and height rewritten (the PNG header's checksum made right again).
std::uint32_t crc32Of(std::string_view bytes) {
    // The CRC-32 that PNG uses: it starts with all bits set, works through each byte from the low
    // bit up, and is inverted at the end.
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is applied exactly when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites `count` bytes from `at`, the highest first: 20000 is 0x4E20 and becomes 4E 20 when
// `count` is 2. Nothing checks the range, so the string must already reach to at + count.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * (count - 1 - i))) & 0xffu);
    }
}

// Returns the picture with other dimensions in its header and the rest of its data untouched. It
// works on its own copy, so the pack's bytes stay as they are.
std::string claimingSize(std::string picture, bool jpeg, std::uint32_t width, std::uint32_t height) {
    if (!jpeg) {
        // A PNG begins with an 8 byte signature, the header chunk's 4 byte length and its type at
        // 12. Width and height follow at 16 and 20.
        putBigEndian(picture, 16, width, 4);
        putBigEndian(picture, 20, height, 4);
        // Comes after both sizes are written, since it covers them: 4 bytes of type and 13 of data
        // from offset 12, which puts the checksum at 12 + 17 = 29.
        putBigEndian(picture, 29, crc32Of(std::string_view(picture).substr(12, 17)), 4);
        return picture;
    }
    // Walks the JPEG's segments, starting behind the 2 byte start marker. The bound leaves room
    // for the bytes up to at + 8 that a frame header needs here.
    for (std::size_t at = 2; at + 9 < picture.size();) {
        const auto marker = static_cast<unsigned char>(picture[at + 1]);
        // Baseline and progressive frame headers. Behind the marker come 2 bytes of length and 1
        // of sample precision, so height stands at 5 and width at 7, the opposite order to PNG.
        if (marker == 0xc0 || marker == 0xc2) {
            putBigEndian(picture, at + 5, height, 2);
            putBigEndian(picture, at + 7, width, 2);
            return picture;
        }
        // The stored length counts its own 2 bytes but not the marker's, hence the extra 2.
        at += 2 + ((static_cast<unsigned char>(picture[at + 2]) << 8) |
                   static_cast<unsigned char>(picture[at + 3]));
    }
    throw std::runtime_error("no frame header in the test JPEG");
}

// The size a header claims. A JPEG stores each side in 16 bits, so for those rows 65535 is the
// most that fits.
struct HugeHeaderCase {
    const char* name;
    bool jpeg;
    std::uint32_t width;
    std::uint32_t height;
};

class HugePictureHeader : public AssetSystemTest, public ::testing::WithParamInterface<HugeHeaderCase> {};

TEST_P(HugePictureHeader, IsRefusedBeforeDecodingAsDamagedContent) {
    const auto& c = GetParam();
    pack_.addLevel(3, 64, 48, c.jpeg);
    const std::string file = std::string("levels/Level_3_up") + (c.jpeg ? ".jpg" : ".png");
    // Replaces the picture after addLevel has made a real one. The catalog carries the changed
    // file's hash, so the download itself has nothing to object to.
    pack_.addFile(file, claimingSize(pack_.files().at(file), c.jpeg, c.width, c.height));
    server_.publish(pack_);
    initialize(*system_);
    auto load = system_->load("Level_3", AssetType::Template);
    finish(load);
    EXPECT_FALSE(load.succeeded());
    EXPECT_EQ(load.failureKind(), engine::FailureKind::Damaged);
    EXPECT_NE(load.error().find("beyond the ceiling"), std::string::npos) << load.error();
    EXPECT_NE(load.error().find(file), std::string::npos) << load.error();
}

// 8193 x 2 is just 16386 pixels, so its long side must be what gets it refused. 8000 x 8000 has
// shorter sides but 64 million pixels, which tests the limit on the area.
INSTANTIATE_TEST_SUITE_P(Cases, HugePictureHeader,
                         ::testing::Values(HugeHeaderCase{"Jpeg20000Square", true, 20000, 20000},
                                           HugeHeaderCase{"Jpeg60000Square", true, 60000, 60000},
                                           HugeHeaderCase{"Png60000Square", false, 60000, 60000},
                                           HugeHeaderCase{"PngOneSideTooLong", false, 8193, 2},
                                           HugeHeaderCase{"PngTooManyPixels", false, 8000, 8000}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AssetSystemTest, RefusedConnectionFailsEveryNetworkStep) {
    initialize(*system_);
    // Stopped after initialize, so system_ has a catalog to work from and each failure below comes
    // from its own network step.
    server_.stop();
    auto check = system_->checkForCatalogUpdates();
    auto download = system_->downloadDependencies({"Level_1"});
    finish(check);
    finish(download);
    EXPECT_FALSE(check.succeeded());
    EXPECT_NE(check.error().find("ConnectionError"), std::string::npos) << check.error();
    EXPECT_FALSE(download.succeeded());

    // With an empty cache there is no earlier catalog to fall back on, so already the first step
    // fails.
    auto fresh = std::make_unique<engine::AssetSystem>(folder_ / "OtherCache");
    fresh->setContentAddress(server_.url());
    auto init = fresh->initialize();
    finish(init);
    EXPECT_FALSE(init.succeeded());
}

TEST_F(AssetSystemTest, OverlappingRequestsShareOneTransferPerFile) {
    initialize(*system_);
    // Keeps the first transfers running while the next two operations start, so that these really
    // overlap.
    server_.setDelay(std::chrono::milliseconds(200));
    auto first = system_->downloadDependencies({"Level_1"});
    auto second = system_->downloadDependencies({"Level_1", "Level_2"});
    auto load = system_->load("Level_1", AssetType::Template);
    expectSuccess(first);
    expectSuccess(second);
    expectSuccess(load);
    for (const auto& p : kLevel1Files) {
        // Level_1 is wanted three times and each of its files is requested once: later operations
        // join the transfer under way.
        EXPECT_EQ(server_.requests(p), 1) << p;
    }
    // An operation that joined another's transfer still counts those bytes towards its own
    // progress.
    EXPECT_EQ(second.status().downloadedBytes, second.status().totalBytes);
}

TEST_F(AssetSystemTest, OfflineWithCachedContentStillLoads) {
    initialize(*system_);
    expectSuccess(system_->downloadDependencies({"Level_1"}));
    system_.reset();
    server_.resetCounts();

    // Set before the new system is made, so neither its creation nor its initialize can reach the
    // server.
    engine::net::setForcedOffline(true);
    system_ = makeSystem();
    EXPECT_FALSE(system_->contentReachable());
    initialize(*system_);
    EXPECT_EQ(downloadSize({"Level_1"}), 0);
    expectSuccess(system_->load("Level_1", AssetType::Template));
    EXPECT_EQ(server_.fileRequests(), 0);
}

TEST_F(AssetSystemTest, OfflineWithoutContentReportsNoNetwork) {
    engine::net::setForcedOffline(true);
    EXPECT_FALSE(system_->contentReachable());
    auto init = system_->initialize();
    finish(init);
    EXPECT_FALSE(init.succeeded());
    EXPECT_NE(init.error().find("offline"), std::string::npos) << init.error();

    // Lifted just long enough to obtain the catalog; the rest of the test is offline with a
    // catalog but no files.
    engine::net::setForcedOffline(false);
    initialize(*system_);
    engine::net::setForcedOffline(true);
    // The size follows from the catalog and the cache alone, so it can be told without a network.
    EXPECT_GT(downloadSize({"Level_1"}), 0);
    auto download = system_->downloadDependencies({"Level_1"});
    finish(download);
    EXPECT_FALSE(download.succeeded());
    EXPECT_NE(download.error().find("offline"), std::string::npos) << download.error();
    EXPECT_EQ(server_.fileRequests(), 0);
}

TEST_F(AssetSystemTest, ADamagedCatalogIsRefusedAndThePreviousOneStays) {
    initialize(*system_);
    const auto before = server_.requests("catalog.json");
    // A catalog that names a file outside the cache, with a hash that matches it.
    testsupport::TestPack evil = pack_;
    // The parent step in the path would place the file beside `files` and not in it. Pack and
    // catalog agree with each other, so the path is the one reason to refuse them.
    evil.addFile("../escape.txt", "x");
    evil.addEntry("Escape", "table", "../escape.txt");
    server_.publish(evil);

    auto check = system_->checkForCatalogUpdates();
    // The check just finds that there is a different catalog. Its entries are judged in
    // updateCatalogs, which is where the failure is expected.
    expectSuccess(check);
    ASSERT_EQ(check.result().size(), 1u);
    auto update = system_->updateCatalogs(check.result());
    finish(update);
    EXPECT_FALSE(update.succeeded());
    // Shows that the new catalog was really fetched and turned down after reading, not skipped.
    EXPECT_GT(server_.requests("catalog.json"), before);
    // Where `../escape.txt` would end up seen from `files`; the next line covers the same step
    // taken from the cache folder itself.
    EXPECT_FALSE(fs::exists(folder_ / "AssetCache" / "escape.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "escape.txt"));

    expectSuccess(system_->load("Level_1", AssetType::Template));
    auto locate = system_->locate("Escape", AssetType::Table);
    expectSuccess(locate);
    // locate answers an unknown key with success and an empty list, whereas load fails for one.
    EXPECT_TRUE(locate.result().empty());
}

TEST_F(AssetSystemTest, ATemplateThatDoesNotParseFailsToLoad) {
    pack_.addFile("levels/Broken.json",
                  R"({"template":"Broken","root":{"name":"x","components":[{"type":"Nope"}]}})");
    pack_.addEntry("Broken", "template", "levels/Broken.json");
    server_.publish(pack_);
    initialize(*system_);
    auto load = system_->load("Broken", AssetType::Template);
    finish(load);
    EXPECT_FALSE(load.succeeded());
    // The message names the component type that could not be created, which is what the author of
    // a template needs to know.
    EXPECT_NE(load.error().find("Nope"), std::string::npos) << load.error();
}

TEST_F(AssetSystemTest, TheInstalledResolverGivesCatalogSpritesFromTheCache) {
    // The resolver works on the shared instance, so this test replaces that one and leaves system_
    // unused.
    engine::AssetSystem::replaceInstance(makeSystem());
    engine::AssetSystem::installSpriteResolver();
    auto& shared = engine::AssetSystem::instance();
    expectSuccess(shared.initialize());
    EXPECT_EQ(engine::sprites::resolve("Levels/Level_1/up"), nullptr) << "not downloaded yet";
    expectSuccess(shared.downloadDependencies({"Level_1"}));
    const auto sprite = engine::sprites::resolve("Levels/Level_1/up");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 64);
    // The resolver is taken out before the instance it draws on is removed. Both are global and
    // would otherwise reach into later tests.
    engine::sprites::setResolver({});
    engine::AssetSystem::replaceInstance(nullptr);
}

TEST_F(AssetSystemTest, LocateGivesOneLocationPerKeyOfTheType) {
    initialize(*system_);
    auto one = system_->locate("Level_1", AssetType::Template);
    // Level_1 is in the catalog, but not as a sprite, so the answer is an empty list.
    auto none = system_->locate("Level_1", AssetType::Sprite);
    auto label = system_->locate("Source", AssetType::Template);
    expectSuccess(one);
    expectSuccess(none);
    expectSuccess(label);
    ASSERT_EQ(one.result().size(), 1u);
    EXPECT_EQ(one.result()[0].file, "levels/Level_1.json");
    EXPECT_TRUE(none.result().empty());
    // Source is a label that both levels carry, so one key leads to two locations.
    EXPECT_EQ(label.result().size(), 2u);
}

TEST_F(AssetSystemTest, ShutdownCancelsATransferWithoutLeavingHalfFiles) {
    initialize(*system_);
    server_.setFault("levels/Level_1_up.png", Fault::Stall);
    auto download = system_->downloadDependencies({"Level_1"});
    // Waits until some bytes have arrived; a shutdown before that would leave no partial file
    // whose removal could be checked.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return download.status().downloadedBytes > 0; }));
    system_->shutdown();
    // shutdown does not leave the operation pending: it still completes, as failed, and so does
    // one that is started afterwards.
    finish(download);
    EXPECT_FALSE(download.succeeded());
    EXPECT_FALSE(fs::exists(cached("levels/Level_1_up.png")));
    EXPECT_TRUE(partialFiles().empty());
    auto later = system_->downloadDependencies({"Level_1"});
    finish(later);
    EXPECT_FALSE(later.succeeded());
}

TEST_F(AssetSystemTest, ReleasedOperationsDropTheirResultAndCallbacks) {
    initialize(*system_);
    int calls = 0;
    auto load = system_->load("DataConfig", AssetType::Table);
    load.onCompleted([&](const auto&) { ++calls; });
    // Lets go of the result, not of the work: the operation runs on and can still be asked whether
    // it is done, but the callback stays silent and result() throws.
    load.release();
    EXPECT_FALSE(load.valid());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return load.isDone(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_THROW(load.result(), std::logic_error);
}

TEST_F(AssetSystemTest, AFileDeclaredBeyondTheContentCeilingIsRefusedBeforeAnyByte) {
    engine::DownloadLimits limits;
    limits.contentFile.maxBytes = 1000;
    system_->setDownloadLimits(limits);
    // The catalog declares 5000 bytes against a ceiling of 1000, so the refusal needs no transfer,
    // as the request count below confirms.
    pack_.addFile("audio/click.ogg", std::string(5000, 'a'));
    server_.publish(pack_);
    initialize(*system_);
    server_.resetCounts();
    auto download = system_->downloadDependencies({"Audio/click"});
    finish(download);
    EXPECT_FALSE(download.succeeded());
    EXPECT_EQ(download.failureKind(), engine::FailureKind::Damaged);
    EXPECT_NE(download.error().find("beyond the content file ceiling of 1000"), std::string::npos)
        << download.error();
    EXPECT_EQ(server_.fileRequests(), 0);
    EXPECT_FALSE(fs::exists(cached("audio/click.ogg")));
}

// The cache's room: a budget of its own and free space it leaves on the device. What does not
// fit drops the least recently used content, never what is held; what still does not fit is
// the device's fault, not the network's.
const std::vector<std::string> kLevel2Files = {"levels/Level_2.json", "levels/Level_2_up.png",
                                               "levels/Level_2_down.png"};

class CacheRoomTest : public AssetSystemTest {
protected:
    // Puts a budget on the cache, and optionally a margin of free space to leave on the device.
    // The other limits go back to their defaults, because the whole set is replaced.
    void setRoom(std::int64_t budget, std::int64_t margin = 0) {
        engine::DownloadLimits limits;
        limits.cacheRoom = {budget, margin};
        system_->setDownloadLimits(limits);
    }
    bool allCached(const std::vector<std::string>& paths) const {
        return std::all_of(paths.begin(), paths.end(), [&](const auto& p) { return fs::exists(cached(p)); });
    }
    bool noneCached(const std::vector<std::string>& paths) const {
        return std::none_of(paths.begin(), paths.end(), [&](const auto& p) { return fs::exists(cached(p)); });
    }
    // Room for either level but not for both: the larger one's size and 64 bytes to spare.
    std::int64_t oneLevel() const {
        return std::max(bytesOf(pack_, kLevel1Files), bytesOf(pack_, kLevel2Files)) + 64;
    }
};

TEST_F(CacheRoomTest, ALevelThePlayerWaitsOnDropsTheLeastRecentlyUsedOne) {
    setRoom(oneLevel());
    initialize(*system_);
    expectSuccess(system_->downloadDependencies({"Level_1"}));
    // MakeRoom is what permits dropping content. Nothing holds Level_1 here, since it was
    // downloaded but not loaded.
    expectSuccess(system_->downloadDependencies({"Level_2"}, engine::AssetSystem::Room::MakeRoom));
    EXPECT_TRUE(noneCached(kLevel1Files));
    EXPECT_TRUE(allCached(kLevel2Files));
}

TEST_F(CacheRoomTest, ADownloadAheadOfNeedStopsWhereTheRoomEndsAndDropsNothing) {
    setRoom(oneLevel());
    initialize(*system_);
    expectSuccess(system_->downloadDependencies({"Level_1"}));
    // Without MakeRoom a download may use free room but not clear any, so it ends as DeviceFull
    // and the older level survives.
    auto ahead = system_->downloadDependencies({"Level_2"});
    finish(ahead);
    EXPECT_FALSE(ahead.succeeded());
    EXPECT_EQ(ahead.failureKind(), engine::FailureKind::DeviceFull);
    EXPECT_TRUE(allCached(kLevel1Files));
}

TEST_F(CacheRoomTest, TheLevelInUseIsNeverDroppedAndNoRoomIsTheDevicesFault) {
    setRoom(oneLevel());
    initialize(*system_);
    // The operation keeps the loaded level held for the rest of the test; releasing it would allow
    // Level_1 to be dropped.
    auto running = system_->load("Level_1", AssetType::Template);
    expectSuccess(running);
    auto next = system_->downloadDependencies({"Level_2"}, engine::AssetSystem::Room::MakeRoom);
    finish(next);
    EXPECT_FALSE(next.succeeded());
    EXPECT_EQ(next.failureKind(), engine::FailureKind::DeviceFull);
    EXPECT_NE(next.error().find("budget"), std::string::npos) << next.error();
    EXPECT_TRUE(allCached(kLevel1Files));
    EXPECT_TRUE(partialFiles().empty());
}

TEST_F(CacheRoomTest, AMarginTheDeviceCannotKeepStopsTheDownload) {
    // A budget of 2^40 bytes is far from reached, while no device has 2^60 bytes free. The margin
    // alone can stop this download, and the error speaks of free space, not of the budget.
    setRoom(1LL << 40, 1LL << 60);
    initialize(*system_);
    auto download = system_->downloadDependencies({"Level_1"});
    finish(download);
    EXPECT_FALSE(download.succeeded());
    EXPECT_EQ(download.failureKind(), engine::FailureKind::DeviceFull);
    EXPECT_NE(download.error().find("free"), std::string::npos) << download.error();
    EXPECT_TRUE(noneCached(kLevel1Files));
}

TEST_F(CacheRoomTest, SpaceFreedForTheSaveSparesWhatIsHeld) {
    initialize(*system_);
    expectSuccess(system_->downloadDependencies({"Level_1", "Level_2"}));
    auto running = system_->load("Level_2", AssetType::Template);
    expectSuccess(running);
    // Asks for 1 GiB, far more than is cached. The return value is what was really freed, which is
    // Level_1, as Level_2 is held by `running`.
    EXPECT_EQ(system_->freeCacheSpace(1LL << 30), bytesOf(pack_, kLevel1Files));
    EXPECT_TRUE(noneCached(kLevel1Files));
    EXPECT_TRUE(allCached(kLevel2Files));
}

// Links planted in the cache folder: none of them may carry a write of the cache outside it.
class PlantedLinks : public AssetSystemTest {
protected:
    void SetUp() override {
        // Makes system_ first, so the tests plant their links after its start-up sweep and the
        // links are still there when it writes.
        AssetSystemTest::SetUp();
        outside_ = folder_ / "outside";
        fs::create_directories(outside_);
        fs::create_directories(folder_ / "AssetCache" / "files" / "levels");
        // The file outside the cache whose text must survive each test.
        std::ofstream(outside_ / "victim") << "precious";
    }
    std::string outsideText() const {
        std::ifstream in(outside_ / "victim");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path outside_;
};

// One link leads to an existing file, the other to a name that does not exist yet. Writing through
// them would alter the first or create the second.
TEST_F(PlantedLinks, CatalogTemporariesAtLinksWriteInsideTheCache) {
    fs::create_symlink(outside_ / "victim", folder_ / "AssetCache" / "catalog.json.tmp");
    fs::create_symlink(outside_ / "created", folder_ / "AssetCache" / "catalog.hash.tmp");
    initialize(*system_);
    EXPECT_EQ(outsideText(), "precious");
    EXPECT_FALSE(fs::exists(outside_ / "created"));
    // symlink_status looks at the entry itself and does not follow it, so a link to a regular file
    // would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "AssetCache" / "catalog.json")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "AssetCache" / "catalog.hash")));
}

TEST_F(PlantedLinks, ADanglingLinkAtADownloadsPartialNameNeverReceivesTheDownload) {
    initialize(*system_);
    // The first transfers of the system are numbered 0, 1, 2: a link waits at each of their names.
    for (const auto& path : kLevel1Files) {
        for (int n = 0; n < 3; ++n) {
            const std::string name = fs::path(path).filename().string() + "." + std::to_string(n);
            // `+=` on a path appends without a separator, so the link lies beside the target as
            // Level_1.json.part-0.tmp. Each link points to a different name outside, which lets
            // the check below tell which one was followed.
            fs::create_symlink(outside_ / name,
                               fs::path(cached(path)) += ".part-" + std::to_string(n) + ".tmp");
        }
    }
    expectSuccess(system_->downloadDependencies({"Level_1"}));
    for (const auto& entry : fs::directory_iterator(outside_)) {
        // The links were dangling, so a second entry in this folder can only come from a write
        // that went through one of them.
        EXPECT_EQ(entry.path().filename(), "victim") << "a download went outside the cache";
    }
    for (const auto& path : kLevel1Files) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cached(path)))) << path;
    }
}

TEST_F(PlantedLinks, TheStartUpSweepRemovesLinksDanglingOrNot) {
    fs::create_symlink(outside_ / "victim", cached("levels/Level_1_up.png"));
    fs::create_symlink(outside_ / "gone", cached("levels/Level_1_down.png.part-7.tmp"));
    fs::create_symlink(outside_ / "gone", folder_ / "AssetCache" / "catalog.json.tmp");
    // Making a system is enough to trigger the sweep; initialize is not called.
    system_ = makeSystem();
    for (const fs::path& link :
         {cached("levels/Level_1_up.png"), cached("levels/Level_1_down.png.part-7.tmp"),
          folder_ / "AssetCache" / "catalog.json.tmp"}) {
        // Plain exists on the path would follow the link and report a dangling one as absent,
        // hiding that it is still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << link;
    }
    EXPECT_EQ(outsideText(), "precious");
}

TEST(DefaultContent, IsTheBuildsOwnPackThroughAFileUrl) {
    const std::string base = engine::defaultContentBase();
    // rfind from position 0 can match at the very start alone, which makes it a test for the
    // prefix. The third slash begins an absolute path.
    EXPECT_EQ(base.rfind("file:///", 0), 0u) << base;
    EXPECT_EQ(base.substr(base.size() - 5), "/pack") << base;
}

/// The bundled pack through a file URL: files are checked and used where they lie.
class FileUrlPack : public AssetSystemTest {
protected:
    void SetUp() override {
        AssetSystemTest::SetUp();
        pack_.writeTo(folder_ / "pack");
        // Replaces the server's address set by the base. The server keeps running, so tests can
        // show that it receives no requests.
        system_->setContentAddress("file://" + (folder_ / "pack").string());
    }
};

TEST_F(FileUrlPack, UsesThePackInPlaceWithoutCopying) {
    initialize(*system_);
    EXPECT_TRUE(system_->contentReachable());
    // Files that are present and right in the pack count as available, so there is nothing to
    // download although the cache is empty.
    EXPECT_EQ(downloadSize({"Source"}), 0);
    expectSuccess(system_->downloadDependencies({"Source"}));
    auto load = system_->load("Level_1", AssetType::Template);
    expectSuccess(load);
    EXPECT_EQ(load.result()->sprites.size(), 2u);
    EXPECT_FALSE(fs::exists(folder_ / "AssetCache" / "files"));
    EXPECT_EQ(server_.fileRequests(), 0);
}

TEST_F(FileUrlPack, ADamagedPackFileIsNeverUsed) {
    // Closed at the semicolon, so the damage is on disk before the system looks at the pack.
    std::ofstream(folder_ / "pack" / "levels/Level_1_down.png", std::ios::binary | std::ios::trunc) << "junk";
    initialize(*system_);
    // The size reported is the one in the catalog, not that of the 4 bytes now in the file.
    EXPECT_EQ(downloadSize({"Level_1"}), bytesOf(pack_, {"levels/Level_1_down.png"}));
    auto download = system_->downloadDependencies({"Level_1"});
    auto load = system_->load("Level_1", AssetType::Template);
    finish(download);
    finish(load);
    // The damaged file is itself the source of the download, so fetching it again cannot help and
    // both operations fail.
    EXPECT_FALSE(download.succeeded());
    EXPECT_FALSE(load.succeeded());
    EXPECT_NE(load.error().find("Level_1_down"), std::string::npos) << load.error();
}

} // namespace

/// The record of verified files: what one start checked, the next trusts by size and time.
class VerifiedRecord : public FileUrlPack {
protected:
    // The one file that the tests below tamper with.
    const std::string kPicture = "levels/Level_1_down.png";

    fs::path packFile(const std::string& path) const { return folder_ / "pack" / path; }

    /// Checks every file once with a system of its own, which writes the record.
    void firstStart() {
        // system_ already exists at this point but has not been initialized, so the tests rely on
        // the record being read after construction. The system made here is gone when the method
        // returns.
        auto first = makeSystem();
        first->setContentAddress("file://" + (folder_ / "pack").string());
        initialize(*first);
        auto size = first->getDownloadSize({"Source"});
        expectSuccess(size);
        ASSERT_EQ(size.result(), 0);
    }

    /// Other bytes of the same size in the picture; its time kept as it was when `keepTime`.
    void swapBytes(bool keepTime) {
        // Both values have to be read before the file is opened, because opening it truncates it
        // and changes its time.
        const auto time = fs::last_write_time(packFile(kPicture));
        const auto size = fs::file_size(packFile(kPicture));
        std::ofstream(packFile(kPicture), std::ios::binary | std::ios::trunc) << std::string(size, 'x');
        // Comes after the write, which sets a time of its own. Without `keepTime` the file ends up
        // 5 seconds later than it was.
        fs::last_write_time(packFile(kPicture), keepTime ? time : time + std::chrono::seconds(5));
    }
};

TEST_F(VerifiedRecord, IsWrittenBesideTheCacheByTheFirstCheck) {
    firstStart();
    const auto record = engine::paths::readFile(folder_ / "AssetCache" / "verified.txt");
    ASSERT_TRUE(record);
    // An entry ties the file's full path to the hash of its content.
    EXPECT_NE(record->find(packFile(kPicture).string()), std::string::npos) << *record;
    EXPECT_NE(record->find(engine::sha256Hex(pack_.files().at(kPicture))), std::string::npos) << *record;
}

TEST_F(VerifiedRecord, ANextStartTrustsItYetTheFirstReadOfARunChecksTheBytes) {
    firstStart();
    swapBytes(true);
    initialize(*system_);
    // Same size and time: the record stands for the bytes, nothing is hashed.
    EXPECT_EQ(downloadSize({"Level_1"}), 0);
    // Reading the picture hashes it, once in this run, and finds it damaged.
    auto load = system_->load("Level_1", AssetType::Template);
    finish(load);
    EXPECT_FALSE(load.succeeded());
    EXPECT_EQ(load.failureKind(), engine::FailureKind::Damaged);
    // The stamp went with it: the file counts as missing until it is right again.
    EXPECT_EQ(downloadSize({"Level_1"}), bytesOf(pack_, {kPicture}));
}

TEST_F(VerifiedRecord, AFileWhoseTimeChangedIsCheckedAgain) {
    firstStart();
    swapBytes(false);
    initialize(*system_);
    // The size is unchanged, so the new time is what makes the record's entry void. The bytes are
    // hashed again and found wrong.
    EXPECT_EQ(downloadSize({"Level_1"}), bytesOf(pack_, {kPicture}));
}

/// A record damaged whole or in the picture's line: logged, and the picture checked again.
struct RecordDamage {
    const char* name;
    // True puts a foreign line in front of the record, false cuts the entry of one picture.
    bool wholeRecord;
};

class DamagedRecord : public VerifiedRecord, public ::testing::WithParamInterface<RecordDamage> {};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecord,
                         ::testing::Values(RecordDamage{"NotOneTheGameWrote", true},
                                           RecordDamage{"ThePicturesLineCutShort", false}),
                         testsupport::CaseName());

TEST_P(DamagedRecord, IsLoggedAndTheFilesItCannotVouchForAreCheckedAgain) {
    firstStart();
    const fs::path record = folder_ / "AssetCache" / "verified.txt";
    std::string text = *engine::paths::readFile(record);
    if (GetParam().wholeRecord) {
        // The valid entries still follow the foreign line, so the test expects them to be
        // disregarded too.
        text = "not a record at all\n" + text;
    } else {
        const auto line = text.find(engine::sha256Hex(pack_.files().at(kPicture)));
        ASSERT_NE(line, std::string::npos);
        // Replaces everything from the hash to the end of that line; the entries of the other
        // files stay intact.
        text.replace(line, text.find('\n', line) - line, "00ff 12");
    }
    std::ofstream(record, std::ios::trunc) << text;
    // Size and time still agree, so with an intact record the size asked for below would be 0, as
    // in the test of the next start. A missing picture therefore proves that the damaged entry was
    // not believed.
    swapBytes(true);
    // Comes after firstStart and before initialize, so the warning can only stem from reading the
    // damaged record.
    engine::LogCapture log;
    initialize(*system_);
    EXPECT_EQ(downloadSize({"Level_1"}), bytesOf(pack_, {kPicture}));
    EXPECT_TRUE(log.contains("verified.txt", engine::LogLevel::Warning));
}
