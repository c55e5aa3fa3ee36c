// The curl side of HttpClient. One multi handle, owned by a network thread, drives every
// transfer: the thread adds what Send queued, removes what Cancel asked, runs
// curl_multi_perform and sleeps in curl_multi_poll until a socket or a time-out of curl's
// needs it (Send, Cancel and closing wake it). Transfers that ended go back to the main
// thread whole, where Poll calls their callbacks. Every easy handle has CURLOPT_QUICK_EXIT,
// so removing one whose name look-up is still running in curl's resolver thread leaves that
// thread to finish alone instead of joining it: nothing the client does waits for a DNS
// server. Signals are off (CURLOPT_NOSIGNAL), every transfer has a time-out, and only http
// and https are spoken.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"

namespace engine {

// Runs HTTP requests through one curl multi handle without blocking the caller. Send files a
// Transfer in transfers_ and hands its easy handle to curl; Poll lets curl work, during which
// OnBody collects the answer, then has Finish turn the result code into an HttpResponse and calls
// the callbacks. Requests that fail during set-up wait in failedAtStart_ so that they too are
// answered from Poll. Fetch wraps Send for routines. An easy handle must leave the multi handle
// before its Transfer is destroyed.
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
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool failedToWrite = false;

    ~Transfer() {
        if (file) std::fclose(file);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long TimeoutMs(float seconds) {
    if (!(seconds > 0.0f)) seconds = HttpRequest::kDefaultTimeoutSeconds;  // also NaN
    seconds = std::min(seconds, HttpRequest::kMaxTimeoutSeconds);
    // The floor of 1 matters because curl takes 0 as "no time-out": 0.0001 s rounds to 0 ms and
    // becomes 1. Likewise 0 s becomes 10000 ms and 900 s becomes 600000 ms.
    return std::max(1L, std::lround(seconds * 1000.0f));
}

}  // namespace

struct HttpClient::Network {
    CURLM* multi = nullptr;

    // Shared with the main thread, under `mutex`.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> starting;
    std::vector<std::uint64_t> cancelling;
    std::vector<std::unique_ptr<Transfer>> ended;
    bool stop = false;
    // Set with `ended` filled; the main thread's poll reads only this while nothing ended.
    std::atomic<bool> anyEnded{false};

    // The network thread's own.
    std::map<std::uint64_t, std::unique_ptr<Transfer>> running;
    std::thread thread;

    Network() : multi(curl_multi_init()) {
        if (multi) thread = std::thread([this] { Run(); });
    }
    ~Network() {
        if (thread.joinable()) {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            curl_multi_wakeup(multi);
            thread.join();
        }
        starting.clear();
        ended.clear();
        if (multi) curl_multi_cleanup(multi);
    }
    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    // curl's write callback, on the network thread: the answer's bytes, into memory or the
    // request's file.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static void Finish(Transfer& t, int curlCode);
    void Run();
};

std::size_t HttpClient::Network::OnBody(char* data, std::size_t size, std::size_t count,
                                        void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const auto total = static_cast<std::size_t>(t->response.bytesReceived) + n;
    if (total > t->request.maxResponseBytes) {
        t->response.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    if (!t->request.saveTo.empty()) {
        if (!t->file) t->file = std::fopen(t->request.saveTo.c_str(), "wb");
        if (!t->file || std::fwrite(data, 1, n, t->file) != n) {
            t->failedToWrite = true;
            return 0;
        }
    } else {
        t->response.body.append(data, n);
    }
    t->response.bytesReceived = static_cast<std::int64_t>(total);
    return n;
}

void HttpClient::Network::Finish(Transfer& t, int code) {
    HttpResponse& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (t.file) {
        std::fclose(t.file);
        t.file = nullptr;
    }
    if (code == CURLE_OK) {
        r.status = status;
        r.isHttpError = status >= 400;
        // An empty answer saved to a file still makes the (empty) file.
        if (!t.request.saveTo.empty() && r.bytesReceived == 0)
            if (std::FILE* f = std::fopen(t.request.saveTo.c_str(), "wb")) std::fclose(f);
        return;
    }
    r.isNetworkError = true;
    r.status = status;
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (code == CURLE_FILESIZE_EXCEEDED) r.tooLarge = true;
    if (r.tooLarge) {
        r.error =
            "the answer is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
    } else if (t.failedToWrite) {
        r.error = "cannot write " + t.request.saveTo;
    } else {
        r.error = curl_easy_strerror(static_cast<CURLcode>(code));
        if (t.errorBuffer[0]) r.error += std::string(" (") + t.errorBuffer + ")";
    }
    r.body.clear();  // part of an answer is no answer
}

void HttpClient::Network::Run() {
    pthread_setname_np(pthread_self(), "http");
    std::vector<std::unique_ptr<Transfer>> start, done;
    std::vector<std::uint64_t> cancel;
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            start.swap(starting);
            cancel.swap(cancelling);
        }
        for (auto& t : start) {
            if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->response.isNetworkError = true;
                t->response.error = "the request could not be started";
                done.push_back(std::move(t));
                continue;
            }
            const std::uint64_t id = t->id;
            running.emplace(id, std::move(t));
        }
        start.clear();
        for (std::uint64_t id : cancel) {
            auto it = running.find(id);
            if (it == running.end()) continue;  // ended meanwhile; the main thread drops it
            curl_multi_remove_handle(multi, it->second->easy);
            running.erase(it);
        }
        cancel.clear();

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            const int code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!t) continue;
            Finish(*t, code);
            auto it = running.find(t->id);
            if (it == running.end()) continue;
            // Everything curl had of the transfer goes here, on the thread that used it.
            curl_easy_cleanup(it->second->easy);
            it->second->easy = nullptr;
            done.push_back(std::move(it->second));
            running.erase(it);
        }
        if (!done.empty()) {
            std::lock_guard lock(mutex);
            for (auto& t : done) ended.push_back(std::move(t));
            anyEnded.store(true, std::memory_order_release);
            done.clear();
        }
        // Until a socket, one of curl's timers, or the main thread (Send, Cancel, closing)
        // wants something; the second is only a backstop.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Closing: every transfer goes; QUICK_EXIT keeps the removals from waiting on look-ups.
    for (auto& [id, t] : running) curl_multi_remove_handle(multi, t->easy);
    running.clear();
}

HttpClient::HttpClient() {
    GlobalInit();
    network_ = std::make_unique<Network>();
}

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
    // The application may keep the hook longer than this client lives, so `this` is used only
    // after the shared flag has shown that the client still exists.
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
    Transfer& tr = *t;

    const bool web =
        tr.request.url.rfind("http://", 0) == 0 || tr.request.url.rfind("https://", 0) == 0;
    if (web && !network_) network_ = std::make_unique<Network>();
    tr.easy = web && network_ && network_->multi ? curl_easy_init() : nullptr;
    if (!tr.easy) {
        tr.response.error =
            web ? "the request could not be set up"
                : "not an http or https address: \"" + tr.request.url.substr(0, 200) + "\"";
        tr.response.isNetworkError = true;
        failedAtStart_.push_back(std::move(t));
        return id;
    }
    CURL* e = tr.easy;
    curl_easy_setopt(e, CURLOPT_URL, tr.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Removing the handle while its look-up runs does not join the resolver thread.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    const long timeout = TimeoutMs(tr.request.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Network::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &tr);
    // A server that says how long its answer is gets refused before a byte is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(tr.request.maxResponseBytes));
    switch (tr.request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Put:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            [[fallthrough]];
        case HttpMethod::Post:
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, tr.request.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(tr.request.body.size()));
            break;
    }
    for (const auto& [name, value] : tr.request.headers)
        tr.headers = curl_slist_append(tr.headers, (name + ": " + value).c_str());
    // Bodies go at once, without a second's wait for "100 Continue".
    tr.headers = curl_slist_append(tr.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, tr.headers);
    {
        std::lock_guard lock(network_->mutex);
        network_->starting.push_back(std::move(t));
    }
    network_->Wake();
    return id;
}

HttpCall HttpClient::Fetch(HttpRequest request) {
    auto state = std::make_shared<HttpCall::State>();
    // The callback and the HttpCall share the state, so either may go first. The response is
    // copied because the Transfer dies soon after the callback.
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
    {
        std::lock_guard lock(network_->mutex);
        network_->cancelling.push_back(id);
    }
    network_->Wake();
    return true;
}

void HttpClient::CancelAll() {
    failedAtStart_.clear();
    if (waiting_.empty()) return;
    if (!network_) {
        waiting_.clear();
        return;
    }
    {
        std::lock_guard lock(network_->mutex);
        for (const auto& [id, done] : waiting_) network_->cancelling.push_back(id);
    }
    waiting_.clear();
    network_->Wake();
}

void HttpClient::Pause() {
    CancelAll();
    network_.reset();
}

void HttpClient::Poll() {
    const bool anyEnded = network_ && network_->anyEnded.load(std::memory_order_acquire);
    if (failedAtStart_.empty() && !anyEnded) return;
    std::vector<std::unique_ptr<Transfer>> ended;
    ended.swap(failedAtStart_);
    if (anyEnded) {
        std::lock_guard lock(network_->mutex);
        for (auto& t : network_->ended) ended.push_back(std::move(t));
        network_->ended.clear();
        network_->anyEnded.store(false, std::memory_order_relaxed);
    }
    // Every ended request has left the table before the first callback runs, so a
    // callback may send, cancel or poll again. A cancelled one is no longer waited for.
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
