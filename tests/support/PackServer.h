/*
 * Builds a small asset pack in memory and serves it over loopback HTTP, with failures chosen per
 * path. A test fills a TestPack, whose catalog is derived from the stored bytes, and publishes it
 * to a PackServer, which keeps its own copy of the files. Requests run on the server's threads and
 * share the files, faults and counts with the test's thread under one mutex. Code that hands
 * results back through the main-thread queue needs pumpUntil, which drains that queue while the
 * test waits.
 */
#pragma once
// A small content pack made in memory and a loopback HTTP server that serves it, with the
// faults the asset tests need (delay, error status, truncated or corrupted bodies).

#include "engine/platform/Sha256.h"
#include "engine/time/MainThreadQueue.h"

#include "LoopbackServer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// An encoded picture of w x h: a colour field with a few blocks, varied by `seed`.
inline std::string pictureBytes(int w, int h, unsigned seed, bool jpeg = false) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The red part runs from 40 to 230 in steps of 10: seed 1 gives 40 + 30 = 70, seed 7 gives 40
    // + 210 % 200 = 50.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40 + seed * 30 % 200, 120, 200));
    for (unsigned i = 0; i < 12; ++i) {
        // The modulo keeps each block's corner inside the picture, so w and h must not be zero;
        // SDL clips what sticks out. For seed 2 at 64 x 48, block 1 starts at (325 % 64, 177 % 48)
        // = (5, 33) and measures 8 x 6.
        SDL_Rect r{static_cast<int>((seed * 97 + i * 131) % static_cast<unsigned>(w)),
                   static_cast<int>((seed * 53 + i * 71) % static_cast<unsigned>(h)), w / 8, h / 8};
        SDL_FillRect(surface, &r,
                     SDL_MapRGB(surface->format, (i * 40) % 256, (seed * 90) % 256, (i * 17) % 256));
    }
    // Encoded in memory: parallel test processes must not share a scratch file.
    std::string bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * 4 + 65536, '\0');
    // A memory stream cannot grow, so the buffer is sized up front as the raw pixels plus 64 KiB
    // of room: 64 x 48 gives 12288 + 65536 = 77824 bytes.
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const int rc = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 85) : IMG_SavePNG_RW(surface, out, 0);
    // The position after encoding is the encoded length. It must be read before the close, which
    // is why the save calls get 0 and leave the stream open.
    const Sint64 written = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (rc != 0 || written <= 0) {
        throw std::runtime_error(std::string("cannot encode test picture: ") + IMG_GetError());
    }
    bytes.resize(static_cast<size_t>(written));
    return bytes;
}

/// A pack: files by relative path, entries and labels; makes the catalog with real sizes and hashes.
class TestPack {
public:
    // A second file under the same path replaces the first; the catalog picks up the new size and
    // hash the next time it is made.
    void addFile(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
    void addEntry(const std::string& key, const std::string& type, const std::string& file,
                  std::vector<std::string> deps = {}) {
        nlohmann::json entry{{"type", type}, {"file", file}};
        if (!deps.empty()) {
            entry["deps"] = deps;
        }
        entries_[key] = entry;
    }
    // Replaces the label's whole list, whereas addLevel appends, so calling this for "Source"
    // after addLevel drops the levels listed there.
    void addLabel(const std::string& name, std::vector<std::string> keys) { labels_[name] = keys; }

    /// A level template "Level_<n>" with two pictures, under the label "Source".
    void addLevel(int n, int w = 64, int h = 48, bool jpeg = false) {
        const std::string key = "Level_" + std::to_string(n);
        const std::string ext = jpeg ? ".jpg" : ".png";
        const std::string up = "Levels/" + key + "/up";
        const std::string down = "Levels/" + key + "/down";
        // Seeds 2n and 2n + 1 give the two pictures of a level, and those of different levels,
        // seeds of their own: level 3 uses 6 and 7.
        addFile("levels/" + key + "_up" + ext, pictureBytes(w, h, static_cast<unsigned>(n * 2), jpeg));
        addFile("levels/" + key + "_down" + ext, pictureBytes(w, h, static_cast<unsigned>(n * 2 + 1), jpeg));
        addEntry(up, "sprite", "levels/" + key + "_up" + ext);
        addEntry(down, "sprite", "levels/" + key + "_down" + ext);
        // The picture fields hold entry keys, not file paths; the same two keys are the template's
        // deps below, so the three places must change together.
        nlohmann::json doc{{"template", key},
                           {"type", "DifferenceClickArea"},
                           {"fields", {{"sp_Up", up}, {"sp_Down", down}}},
                           {"root",
                            {{"name", "obj_AreaInfo"},
                             {"anchorMin", {0, 0}},
                             {"anchorMax", {0, 0}},
                             {"pivot", {0, 0}},
                             {"size", {w, h}},
                             {"children",
                              {{{"name", "Clicker_0"},
                                {"anchorMin", {0, 0}},
                                {"pivot", {0, 0}},
                                {"pos", {4, 4}},
                                {"size", {10, 10}}}}}}}};
        addFile("levels/" + key + ".json", doc.dump());
        addEntry(key, "template", "levels/" + key + ".json", {up, down});
        // On first use the label is null, which push_back turns into an array.
        labels_["Source"].push_back(key);
    }

    // Sizes and hashes are worked out afresh on each call, so the text matches the files added so
    // far. Objects keep their keys sorted, so equal packs give equal text and an equal catalog
    // hash.
    std::string catalogText() const {
        nlohmann::json files = nlohmann::json::object();
        for (const auto& [path, bytes] : files_) {
            files[path] = {{"size", bytes.size()}, {"sha256", engine::sha256Hex(bytes)}};
        }
        nlohmann::json catalog{{"version", 1}, {"entries", entries_}, {"files", files}, {"labels", labels_}};
        return catalog.dump(1);
    }

    /// Every served file, the catalog and its hash included.
    std::map<std::string, std::string> served() const {
        auto all = files_;
        all["catalog.json"] = catalogText();
        // The hash covers the exact text stored one line above; making the catalog differently for
        // the two would break the match.
        all["catalog.hash"] = engine::sha256Hex(all["catalog.json"]);
        return all;
    }

    void writeTo(const std::filesystem::path& folder) const {
        for (const auto& [path, bytes] : served()) {
            // Paths such as "levels/Level_1.json" need their parent folder first, as opening a
            // stream does not make one.
            std::filesystem::create_directories((folder / path).parent_path());
            std::ofstream(folder / path, std::ios::binary) << bytes;
        }
    }

    const std::map<std::string, std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> files_;
    nlohmann::json entries_ = nlohmann::json::object();
    nlohmann::json labels_ = nlohmann::json::object();
};

/// What the server does wrong for one path.
/// ServerError answers 500; Endless streams bytes without end; Trickle sends a few bytes every
/// tenth of a second for ever (never a stall, never done).
enum class Fault { None, NotFound, Truncate, Corrupt, Stall, ServerError, Endless, Trickle };

/// Serves a published pack under http://127.0.0.1:<port>/content on its own thread; counts
/// requests per path. Stops in its destructor.
class PackServer {
public:
    // The route is set before the server starts. Until the first publish the file map is empty, so
    // requests are counted and answered 404.
    PackServer() {
        http_.routes().Get("/content/(.*)",
                           [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        http_.start();
    }
    ~PackServer() { stop(); }

    // Also ends stalled transfers by releasing their hold. The port is kept, so url() still gives
    // the old address and a test can aim at a server that is gone.
    void stop() { http_.stop(); }

    // Swaps the whole set of files: paths absent from the new pack turn into 404, while faults and
    // counts stay. Later changes to the pack need another publish.
    void publish(const TestPack& pack) {
        std::lock_guard lock(mutex_);
        files_ = pack.served();
    }
    std::string url() const { return http_.base() + "/content"; }
    int port() const { return http_.port(); }

    void setDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    // The path is the part after "/content/", such as "catalog.json". The fault applies to
    // requests that arrive later and to published paths, since an unknown path is answered 404
    // first.
    void setFault(const std::string& path, Fault fault) {
        std::lock_guard lock(mutex_);
        faults_[path] = fault;
    }
    void clearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    // Counts arrivals, so requests that end in an error, a stall or a 404 are included.
    int requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    /// Requests for pack files, the catalog and its hash left out.
    int fileRequests() const {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, count] : counts_) {
            if (path != "catalog.json" && path != "catalog.hash") {
                total += count;
            }
        }
        return total;
    }
    void resetCounts() {
        std::lock_guard lock(mutex_);
        counts_.clear();
    }

private:
    void serve(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        std::string body;
        Fault fault = Fault::None;
        {
            // File and fault are copied under the lock, which is then let go before the delay and
            // the sending; a slow answer thus blocks neither other requests nor the test's
            // setters. A fault cleared meanwhile still holds for this request.
            std::lock_guard lock(mutex_);
            ++counts_[path];
            const auto it = files_.find(path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            body = it->second;
            if (const auto f = faults_.find(path); f != faults_.end()) {
                fault = f->second;
            }
        }
        if (delay_.load().count() > 0) {
            std::this_thread::sleep_for(delay_.load());
        }
        switch (fault) {
        case Fault::NotFound:
            res.status = 404;
            return;
        case Fault::ServerError:
            res.status = 500;
            return;
        case Fault::Endless:
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                return sink.write(block.data(), block.size());
            });
            return;
        case Fault::Trickle:
            res.set_chunked_content_provider("application/octet-stream",
                                             [body](size_t offset, httplib::DataSink& sink) {
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                                 return sink.write(body.data() + offset % body.size(), 1);
                                             });
            return;
        case Fault::Corrupt:
            // XOR with a non-zero value is sure to change the byte while the length stays the
            // same, so the size in the catalog still matches and the hash does not.
            body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5a);
            break;
        case Fault::Truncate: {
            const size_t full = body.size();
            // The full length is announced but half is sent; the next call comes with a non-zero
            // offset and returns false, which breaks off the transfer. A 1001-byte body promises
            // 1001 and delivers 500.
            res.set_content_provider(full, "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write(body.data(), body.size() / 2);
                                             return true;
                                         }
                                         return false;
                                     });
            return;
        }
        case Fault::Stall: {
            // The second half comes only when the server stops: the transfer is in flight
            // for as long as the test needs, on any machine.
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = body.size() / 2;
                                         if (offset == 0) {
                                             sink.write(body.data(), half);
                                             return true;
                                         }
                                         // The hold lasts a minute at most, and once stop has
                                         // released it, later stalls pass straight through.
                                         http_.held().hold();
                                         sink.write(body.data() + offset, body.size() - offset);
                                         return true;
                                     });
            return;
        }
        case Fault::None:
            break;
        }
        // Reached without a fault and with Corrupt, whose changed body goes out as a normal,
        // complete answer.
        res.set_content(body, "application/octet-stream");
    }

    // Atomic because handlers read it outside the mutex while the test may be setting it.
    std::atomic<std::chrono::milliseconds> delay_{std::chrono::milliseconds(0)};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> counts_;
    // Declared last, so it is built after the maps its route uses and destroyed before them.
    LoopbackServer http_;
};

/// Drains the main-thread queue until `done()` holds or ten seconds pass; true when it held.
template <class Pred> bool pumpUntil(Pred done) {
    // The condition is tested before the deadline, so a result from the last drain still counts
    // even if it came late, and a condition that holds at the start returns true without draining.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Sleeps when the queue had nothing to run; a backlog is worked off without pauses.
        if (engine::MainThreadQueue::instance().drain() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

} // namespace testsupport
