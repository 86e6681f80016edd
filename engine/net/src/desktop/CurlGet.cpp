/*
 * Performs one blocking GET with a libcurl handle of its own, made and freed within the call.
 * While curl_easy_perform runs, onData passes the body on and enforces the size ceiling, and
 * onProgress watches the cancel flag. Both share a Transfer on the caller's stack, whose flags
 * later help performGet to turn curl's code into an HttpResult.
 */
#include "engine/net/Http.h"

#include "engine/net/Reachability.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

// The desktop's GET: libcurl, for network and file URLs alike.
namespace engine::net {
namespace {

// Several workers may start their first transfer at once, and the global setup must run only once.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Borrows what it points to from performGet, which stays on the stack until the transfer has
// ended.
struct Transfer {
    const DataSink* sink = nullptr;
    std::string* body = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::int64_t maxBytes = 0;
    std::int64_t received = 0;
    bool sinkRefused = false;
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer->received += static_cast<std::int64_t>(bytes);
    // The chunk that crosses the ceiling is dropped whole: with maxBytes 100 and 90 received, a
    // chunk of 20 makes 110 and ends the transfer, while a chunk of 10 still passes. Returning
    // fewer bytes than were offered makes curl stop with CURLE_WRITE_ERROR.
    if (transfer->maxBytes > 0 && transfer->received > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    if (transfer->sink && *transfer->sink) {
        if (!(*transfer->sink)(std::string_view(data, bytes))) {
            transfer->sinkRefused = true;
            return 0;
        }
        return bytes;
    }
    transfer->body->append(data, bytes);
    return bytes;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

} // namespace

HttpResponse performGet(const HttpRequest& request, const DataSink& sink, const std::atomic<bool>* cancel) {
    HttpResponse response;
    const bool fileUrl = isFileUrl(request.url);
    if (!fileUrl && forcedOffline()) {
        response.result = HttpResult::ConnectionError;
        response.error = "offline";
        return response;
    }
    initCurlOnce();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot create a transfer";
        return response;
    }
    Transfer transfer{&sink, &response.body, cancel, request.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : request.headers) {
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    }
    // curl does not copy the list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(headerList, curl_slist_free_all);

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for its timeouts, which does not suit transfers on several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // Narrower than the list above: a redirect may not lead to a file URL.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without them the cancel flag would not be seen.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (request.timeoutSeconds > 0) {
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    }
    if (request.stallSeconds > 0) {
        // At least 1, since no transfer is slower than 0 bytes per second and the stall check
        // would never fire.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, request.minBytesPerSecond));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    }
    if (request.maxBytes > 0) {
        // A server that announces more than the ceiling is refused before its body comes.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    }
    if (request.connectTimeoutSeconds > 0) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(request.connectTimeoutSeconds * 1000.0));
    }

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        // curl counts an error status as a completed transfer, so it is sorted out here; the body
        // of the error page has already gone to the sink or the response. A file URL has status 0
        // and passes as Success.
        if (response.status >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = "HTTP/" + std::to_string(response.status);
        } else {
            response.result = HttpResult::Success;
        }
        return response;
    }
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    // Tested before the write error below, because a body stopped by onData ends with that same
    // code. The partial body is freed.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResult::DataProcessingError;
        response.error = "larger than " + std::to_string(request.maxBytes) + " bytes";
        response.body.clear();
        response.body.shrink_to_fit();
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.cancelled = true;
        response.result = HttpResult::ConnectionError;
        response.error = "cancelled";
    } else if (code == CURLE_WRITE_ERROR && transfer.sinkRefused) {
        response.result = HttpResult::DataProcessingError;
    } else if (code == CURLE_FILE_COULDNT_READ_FILE || code == CURLE_REMOTE_FILE_NOT_FOUND) {
        response.result = HttpResult::ProtocolError;
    } else {
        // Timeouts, stalls and failed connections end here, with curl's own text as the error.
        response.result = HttpResult::ConnectionError;
    }
    return response;
}

} // namespace engine::net
