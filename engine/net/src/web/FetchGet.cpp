#include "engine/net/Http.h"

#include "engine/net/Reachability.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

// The browser's GET: emscripten's fetch, synchronous on the worker thread that asks (the
// browser allows blocking requests only off the page's main thread). File URLs name files
// of the page's own file system (the built-in resources and the data folder).
//
// What a browser request cannot do as libcurl does: the body arrives whole, so the sink gets
// it as one chunk and the byte ceiling is checked once it is in; a transfer cannot be
// cancelled or judged by its speed once it has started, so the whole-transfer time-out (or
// the browser's own) is what bounds a stalled server; redirects are the browser's.
namespace engine::net {
namespace {

HttpResponse readFileUrl(const HttpRequest& request) {
    HttpResponse response;
    std::ifstream in(fileUrlPath(request.url), std::ios::binary);
    if (!in) {
        response.result = HttpResult::ProtocolError;
        response.error = "cannot read the file " + fileUrlPath(request.url);
        return response;
    }
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return response;
}

HttpResponse fetchNetworkUrl(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (forcedOffline()) {
        response.result = HttpResult::ConnectionError;
        response.error = "offline";
        return response;
    }
    if (cancel && cancel->load()) {
        response.cancelled = true;
        response.error = "cancelled";
        return response;
    }
    std::vector<const char*> headers;
    for (const auto& [name, value] : request.headers) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.requestHeaders = headers.data();
    if (request.timeoutSeconds > 0) {
        attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds * 1000.0);
    }
    std::unique_ptr<emscripten_fetch_t, int (*)(emscripten_fetch_t*)> fetch(
        emscripten_fetch(&attr, request.url.c_str()), emscripten_fetch_close);
    if (!fetch) {
        response.error = "the browser refused the request";
        return response;
    }
    response.status = fetch->status;
    if (fetch->status == 0) {
        // No answer at all: the server is down, the request timed out or was not allowed.
        response.result = HttpResult::ConnectionError;
        response.error = fetch->statusText[0] ? fetch->statusText : "no answer from the server";
        return response;
    }
    if (fetch->status >= 400) {
        response.result = HttpResult::ProtocolError;
        response.error = "HTTP/" + std::to_string(fetch->status);
        return response;
    }
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    return response;
}

} // namespace

HttpResponse performGet(const HttpRequest& request, const DataSink& sink, const std::atomic<bool>* cancel) {
    HttpResponse response = isFileUrl(request.url) ? readFileUrl(request) : fetchNetworkUrl(request, cancel);
    if (response.result == HttpResult::ProtocolError || !response.error.empty()) {
        return response;
    }
    if (request.maxBytes > 0 && static_cast<std::int64_t>(response.body.size()) > request.maxBytes) {
        response.result = HttpResult::DataProcessingError;
        response.error = "larger than " + std::to_string(request.maxBytes) + " bytes";
        response.body.clear();
        response.body.shrink_to_fit();
        return response;
    }
    if (cancel && cancel->load()) {
        response.cancelled = true;
        response.result = HttpResult::ConnectionError;
        response.error = "cancelled";
        response.body.clear();
        return response;
    }
    if (sink) {
        std::string body = std::move(response.body);
        response.body.clear();
        if (!sink(body)) {
            response.result = HttpResult::DataProcessingError;
            response.error = "the receiver refused the data";
            return response;
        }
    }
    response.result = HttpResult::Success;
    return response;
}

} // namespace engine::net
