// The browser side of HttpClient (the web build's net folder compiles this file instead of
// the curl one). The browser's fetch does the transfer; its callbacks arrive from the
// page's event loop between frames, and Poll hands the ended transfers to their callbacks
// on the main thread as the desktop client does. The same time-outs and size caps hold: the
// time-out is the fetch's own, and an answer that passes its cap is closed while it comes.
// A page may only reach servers that answer it with CORS headers.
#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"

namespace engine {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
    }
    return "GET";
}

std::string HttpResponse::Describe() const {
    if (isNetworkError) return "network error: " + error;
    return std::to_string(status) + (isHttpError ? " (HTTP error)" : "");
}

struct HttpClient::Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerText;   // kept alive while the fetch runs
    std::vector<const char*> headerList;  // name, value, ..., nullptr
    HttpClient::Network* network = nullptr;
};

// What ended since the last poll; the fetch callbacks (members, so they see the client's
// transfers) fill it.
struct HttpClient::Network {
    std::map<std::uint64_t, std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> ended;

    void End(Transfer* t) {
        auto it = running.find(t->id);
        if (it == running.end()) return;
        if (t->fetch) emscripten_fetch_close(t->fetch);
        t->fetch = nullptr;
        ended.push_back(std::move(it->second));
        running.erase(it);
    }
    ~Network() {
        for (auto& [id, t] : running)
            if (t->fetch) emscripten_fetch_close(t->fetch);
    }

    static Transfer* Of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }
    static void TooLarge(Transfer& t) {
        t.response = HttpResponse{};
        t.response.isNetworkError = true;
        t.response.tooLarge = true;
        t.response.error = "the answer is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
    }
    static void Finish(emscripten_fetch_t* f, bool answered);
    static void OnSuccess(emscripten_fetch_t* f) { Finish(f, true); }
    static void OnError(emscripten_fetch_t* f) { Finish(f, false); }
    static void OnProgress(emscripten_fetch_t* f) {
        Transfer* t = Of(f);
        if (t->response.tooLarge || f->totalBytes <= t->request.maxResponseBytes) return;
        // Marked, not closed: closing a fetch from inside its own progress callback is not
        // safe in this Emscripten; its end then drops the answer.
        TooLarge(*t);
    }
};

namespace {

unsigned TimeoutMs(float seconds) {
    if (!(seconds > 0.0f)) seconds = HttpRequest::kDefaultTimeoutSeconds;  // also NaN
    seconds = std::min(seconds, HttpRequest::kMaxTimeoutSeconds);
    return static_cast<unsigned>(std::max(1L, std::lround(seconds * 1000.0f)));
}

}  // namespace

void HttpClient::Network::Finish(emscripten_fetch_t* f, bool answered) {
    Transfer* t = Of(f);
    HttpResponse& r = t->response;
    if (r.tooLarge) {
        // set while the answer came in; nothing of it is kept
    } else if (f->numBytes > t->request.maxResponseBytes) {
        TooLarge(*t);
    } else if (answered || f->status > 0) {
        // The browser's fetch reports an HTTP error status through its error callback; it
        // is an answer all the same.
        r.status = f->status;
        r.isHttpError = f->status >= 400;
        r.bytesReceived = static_cast<std::int64_t>(f->numBytes);
        const std::string body(f->data ? f->data : "", static_cast<std::size_t>(f->numBytes));
        if (!t->request.saveTo.empty()) {
            std::FILE* file = std::fopen(t->request.saveTo.c_str(), "wb");
            if (!file || std::fwrite(body.data(), 1, body.size(), file) != body.size()) {
                r = HttpResponse{};
                r.isNetworkError = true;
                r.error = "cannot write " + t->request.saveTo;
            }
            if (file) std::fclose(file);
        } else {
            r.body = body;
        }
    } else {
        // The browser does not say why (offline, refused, not allowed, timed out).
        r.isNetworkError = true;
        r.error = std::string("the browser could not fetch ") + t->request.url.substr(0, 200) +
                  (f->statusText[0] ? std::string(" (") + f->statusText + ")"
                                    : std::string(" (offline, refused, or not allowed by the server's CORS headers)"));
    }
    t->network->End(t);
}

HttpClient::HttpClient() { network_ = std::make_unique<Network>(); }

HttpClient::~HttpClient() {
    *alive_ = false;
    waiting_.clear();
    failedAtStart_.clear();
    network_.reset();
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

void HttpClient::AttachTo(Application& app) {
    app.AddFrameHook(FramePhase::AfterInput, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto a = alive.lock(); a && *a) Poll();
    });
}

std::uint64_t HttpClient::Send(HttpRequest request, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->request = std::move(request);
    const std::uint64_t id = t->id;
    waiting_.emplace(id, std::move(done));
    const bool web = t->request.url.rfind("http://", 0) == 0 || t->request.url.rfind("https://", 0) == 0;
    if (!web) {
        t->response.error = "not an http or https address: \"" + t->request.url.substr(0, 200) + "\"";
        t->response.isNetworkError = true;
        failedAtStart_.push_back(std::move(t));
        return id;
    }
    if (!network_) network_ = std::make_unique<Network>();
    Transfer& tr = *t;
    tr.network = network_.get();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", HttpMethodName(tr.request.method));
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = TimeoutMs(tr.request.timeoutSeconds);
    attr.onsuccess = &Network::OnSuccess;
    attr.onerror = &Network::OnError;
    attr.onprogress = &Network::OnProgress;
    attr.userData = &tr;
    for (const auto& [name, value] : tr.request.headers) {
        tr.headerText.push_back(name);
        tr.headerText.push_back(value);
    }
    for (const std::string& s : tr.headerText) tr.headerList.push_back(s.c_str());
    tr.headerList.push_back(nullptr);
    attr.requestHeaders = tr.headerList.data();
    if (tr.request.method != HttpMethod::Get) {
        attr.requestData = tr.request.body.data();
        attr.requestDataSize = tr.request.body.size();
    }
    network_->running.emplace(id, std::move(t));
    // The callbacks come later, from the page's event loop, never inside this call.
    tr.fetch = emscripten_fetch(&attr, tr.request.url.c_str());
    return id;
}

HttpCall HttpClient::Fetch(HttpRequest request) {
    auto state = std::make_shared<HttpCall::State>();
    Send(std::move(request), [state](const HttpResponse& r) {
        state->response = r;
        state->done = true;
    });
    return HttpCall(state);
}

bool HttpClient::Cancel(std::uint64_t id) {
    if (waiting_.erase(id) == 0) return false;
    if (std::erase_if(failedAtStart_, [id](const auto& t) { return t->id == id; }) > 0) return true;
    if (!network_) return true;
    if (auto it = network_->running.find(id); it != network_->running.end()) {
        if (it->second->fetch) emscripten_fetch_close(it->second->fetch);
        network_->running.erase(it);
    }
    std::erase_if(network_->ended, [id](const auto& t) { return t->id == id; });
    return true;
}

void HttpClient::CancelAll() {
    failedAtStart_.clear();
    waiting_.clear();
    if (!network_) return;
    for (auto& [id, t] : network_->running)
        if (t->fetch) emscripten_fetch_close(t->fetch);
    network_->running.clear();
    network_->ended.clear();
}

void HttpClient::Pause() {
    CancelAll();
    network_.reset();
}

void HttpClient::Poll() {
    const bool anyEnded = network_ && !network_->ended.empty();
    if (failedAtStart_.empty() && !anyEnded) return;
    std::vector<std::unique_ptr<Transfer>> ended;
    ended.swap(failedAtStart_);
    if (anyEnded) {
        for (auto& t : network_->ended) ended.push_back(std::move(t));
        network_->ended.clear();
    }
    std::vector<std::pair<Callback, std::unique_ptr<Transfer>>> calls;
    for (auto& t : ended) {
        auto it = waiting_.find(t->id);
        if (it == waiting_.end()) continue;
        calls.emplace_back(std::move(it->second), std::move(t));
        waiting_.erase(it);
    }
    for (auto& [done, t] : calls)
        if (done) done(t->response);
}

}  // namespace engine
