#pragma once

#include "engine/net/AsyncOperation.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

/// How a request ended, named as the game's logs print them.
enum class HttpResult { Success, ConnectionError, ProtocolError, DataProcessingError };

/// "Success", "ConnectionError", "ProtocolError" or "DataProcessingError".
std::string_view httpResultName(HttpResult result);

/// One GET. `timeoutSeconds` bounds the whole transfer (0 = none); the connection attempt
/// is bounded by `connectTimeoutSeconds`; a transfer slower than `minBytesPerSecond` over
/// `stallSeconds` in a row is given up (0 seconds = never), so a server that trickles a few
/// bytes a second fails like one that stalls; a body larger than `maxBytes` (0 = no ceiling)
/// is cut off and fails as a DataProcessingError before it can grow further.
struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 0.0;
    double connectTimeoutSeconds = 10.0;
    long stallSeconds = 30;
    long minBytesPerSecond = 1;
    std::int64_t maxBytes = 0;
};

/// Outcome of a GET: `status` is the HTTP code (0 for file URLs), `error` a readable cause.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;
    std::string body;
    std::string error;
    bool cancelled = false;

    bool ok() const { return result == HttpResult::Success; }
};

/// Receives the body as it arrives; returning false aborts the transfer.
using DataSink = std::function<bool(std::string_view chunk)>;

/// Blocking GET for worker threads; `http://`, `https://` and `file://` URLs: libcurl on the
/// desktop, the browser's fetch in a web page (see engine/net/README.md for what it cannot do).
/// The body goes to `sink` when given, else into the response. Status codes of 400 and up
/// are a ProtocolError. Setting `*cancel` aborts the transfer. While offline is forced
/// (Reachability.h) network URLs fail at once with a ConnectionError.
HttpResponse performGet(const HttpRequest& request, const DataSink& sink = {},
                        const std::atomic<bool>* cancel = nullptr);

/// Runs the GET on a worker thread; the handle completes on the main thread (succeeded
/// when the result is Success) and always carries the response.
AsyncOperation<HttpResponse> getAsync(HttpRequest request);

/// True for "file://" URLs; `fileUrlPath` gives the local path of one (percent-decoded).
bool isFileUrl(std::string_view url);
std::string fileUrlPath(std::string_view url);

/// Joins a base URL and a relative path of a catalog, percent-encoding each segment.
std::string joinUrl(std::string_view base, std::string_view relativePath);

} // namespace engine::net
