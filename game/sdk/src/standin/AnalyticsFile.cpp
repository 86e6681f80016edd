/*
 * Records calls to the analytics plug-in as one JSON object per line. Each append builds the line
 * in memory, moves the current file aside if the line would take it past the limit, then appends.
 * The file's size is read anew for each call, so no count has to be kept between calls or runs.
 */
#include "game/sdk/standin/AnalyticsFile.h"

#include "engine/platform/Log.h"
#include "engine/platform/NewFile.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace OrbelSDK::Standin {
namespace {

nlohmann::ordered_json toJson(const engine::java::Value& value) {
    using engine::java::Kind;
    switch (engine::java::kindOf(value)) {
    case Kind::Null:
        return nullptr;
    case Kind::Bool:
        return std::get<bool>(value);
    case Kind::Int:
        return std::get<std::int32_t>(value);
    case Kind::Long:
        return std::get<std::int64_t>(value);
    case Kind::Double:
        return std::get<double>(value);
    case Kind::String:
        return std::get<std::string>(value);
    case Kind::Object:
        // A Java object has no JSON form, so its class name stands for it, for example
        // "<android.app.Activity>".
        return "<" + std::get<engine::java::ObjectRef>(value)->className() + ">";
    }
    return nullptr;
}

std::string utcNowText() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same instant as the whole seconds, so the two parts agree: 5007 ms after the
    // epoch ends in "00:00:05.007Z".
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

} // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path file, std::uintmax_t limitBytes)
    : file_(std::move(file)), limitBytes_(limitBytes) {}

void AnalyticsFile::append(const std::string& className, const std::string& method,
                           const engine::java::Args& args) {
    // The ordered type keeps the members as inserted, so each line starts with its time.
    nlohmann::ordered_json line;
    line["time"] = utcNowText();
    line["class"] = className;
    line["method"] = method;
    line["args"] = nlohmann::ordered_json::array();
    for (const auto& arg : args) {
        line["args"].push_back(toJson(arg));
    }
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so the
    // added newline is the only one. Invalid UTF-8 is replaced; the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // The size of a link is not ours to count: only a regular file at the name is rotated, and
    // anything else there is replaced by the append.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file_, error);
    const auto size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(file_, error) : 0;
    // With a limit of 1048576 and a file of 1048500 bytes, a line of 76 bytes still fits and one
    // of 77 rotates. The error test comes first because a failed file_size returns the largest
    // possible value.
    if (!error && size + text.size() > limitBytes_) {
        auto previous = file_;
        // Appends to the full name, giving "analytics.jsonl.1" for "analytics.jsonl". The rename
        // replaces an earlier file of that name, so one older file is kept.
        previous += ".1";
        std::filesystem::rename(file_, previous, error);
        if (error) {
            engine::log::warning("Ad stand-in: cannot rotate " + file_.string() + ": " + error.message());
            // The line is dropped here, because writing it would take the file past its limit.
            return;
        }
    }
    engine::storage::NewFile out = engine::storage::NewFile::create(file_.parent_path(), file_.filename(),
                                                                    engine::storage::NewFile::Mode::Append);
    if (!out.write(text) || !out.keep()) {
        engine::log::warning("Ad stand-in: cannot write analytics: " + out.result().text);
    }
}

} // namespace OrbelSDK::Standin
