/*
 * Provides the URL helpers, the result names and the asynchronous form of performGet. getAsync
 * runs the blocking GET on the shared worker pool and completes its handle through the main-thread
 * queue.
 */
#include "engine/net/Http.h"

#include "engine/net/WorkerPool.h"

#include <cctype>

namespace engine::net {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

} // namespace

std::string_view httpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::Success:
        return "Success";
    case HttpResult::ConnectionError:
        return "ConnectionError";
    case HttpResult::ProtocolError:
        return "ProtocolError";
    case HttpResult::DataProcessingError:
        return "DataProcessingError";
    }
    return "ConnectionError";
}

bool isFileUrl(std::string_view url) {
    return url.rfind("file://", 0) == 0;
}

// Drops the scheme if present and decodes each valid escape, so "/a%20b" becomes "/a b". A percent
// sign without two hex digits after it is kept as it stands.
std::string fileUrlPath(std::string_view url) {
    std::string_view rest = url.substr(isFileUrl(url) ? 7 : 0);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 &&
            hexValue(rest[i + 2]) >= 0) {
            path.push_back(static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2])));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    return path;
}

// Leaves one slash after the base however many it ended with: "base//" and "a b" give
// "base/a%20b". A percent sign is encoded too, so the relative path must not be encoded
// beforehand.
std::string joinUrl(std::string_view base, std::string_view relativePath) {
    std::string url(base);
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    url.push_back('/');
    static const char* digits = "0123456789ABCDEF";
    // Unsigned, because a negative char from a non-ASCII byte would index outside the digits.
    for (unsigned char c : relativePath) {
        if (isUnreserved(c) || c == '/') {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(digits[c >> 4]);
            url.push_back(digits[c & 15]);
        }
    }
    return url;
}

AsyncOperation<HttpResponse> getAsync(HttpRequest request) {
    auto op = AsyncOperation<HttpResponse>::create();
    const bool queued = WorkerPool::shared().submit([op, request = std::move(request)] {
        HttpResponse response = performGet(request);
        const bool ok = response.ok();
        // Copied out first, since the response is moved away in the next call.
        std::string error = response.error;
        op.completeFromWorker(ok, std::move(response), std::move(error));
    });
    // A stopped pool drops the job, so nothing else would ever complete the handle; it is finished
    // here, before the caller receives it.
    if (!queued) {
        HttpResponse stopped;
        stopped.error = "shutting down";
        op.complete(false, stopped, stopped.error);
    }
    return op;
}

} // namespace engine::net
