// The curl side of HttpClient. One multi handle drives every transfer; Poll calls
// curl_multi_perform, which does what the sockets allow and returns without waiting (the
// threaded resolver keeps name look-ups off the main thread too). Signals are off
// (CURLOPT_NOSIGNAL), every transfer has a time-out, and only http and https are spoken.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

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

// curl keeps raw pointers into this object (error buffer, body, write and private data), so it
// must not change address while the transfer runs. The table holds it by unique_ptr, and moving
// that pointer leaves the object in place.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    Callback done;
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

// curl calls this during curl_multi_perform, once for each piece of the body. Any return value
// other than the piece's size aborts the transfer.
std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const auto total = static_cast<std::size_t>(t->response.bytesReceived) + n;
    // Checked before the piece is stored, so the cap is never passed: with a cap of 1000 and 900
    // received, 100 more bytes fit and 101 end the transfer.
    if (total > t->request.maxResponseBytes) {
        t->response.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    if (!t->request.saveTo.empty()) {
        // Opened only when the first bytes arrive, so a request that fails earlier leaves an
        // existing file untouched.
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

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    *alive_ = false;
    // Takes the easy handles out of the multi handle before that is cleaned up.
    CancelAll();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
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
    t->done = std::move(done);
    const std::uint64_t id = t->id;
    Transfer& tr = *t;
    // Filed before set-up, so a request that fails below can still be found by Poll and Cancel.
    // `tr` stays valid because only the pointer moves.
    transfers_.emplace(id, std::move(t));

    // rfind from position 0 is a prefix test, and it is case-sensitive.
    const bool web =
        tr.request.url.rfind("http://", 0) == 0 || tr.request.url.rfind("https://", 0) == 0;
    tr.easy = web && multi_ ? curl_easy_init() : nullptr;
    if (!tr.easy) {
        tr.response.error =
            web ? "the request could not be set up"
                : "not an http or https address: \"" + tr.request.url.substr(0, 200) + "\"";
        failedAtStart_.push_back(id);
        return id;
    }
    CURL* e = tr.easy;
    curl_easy_setopt(e, CURLOPT_URL, tr.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    const long timeout = TimeoutMs(tr.request.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    // Without this, curl's own connect limit of 300 seconds would cut short a longer time-out.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &tr);
    // A server that says how long its answer is gets refused before a byte is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(tr.request.maxResponseBytes));
    switch (tr.request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Put:
            // Only the verb is replaced; the body is set up exactly as for POST, hence the
            // fall-through.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            [[fallthrough]];
        case HttpMethod::Post:
            // curl does not copy these bytes, so the body must stay unchanged in the Transfer. The
            // explicit size lets it contain zero bytes.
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
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        // A null handle tells Cancel and CancelAll that there is nothing to remove from the multi
        // handle.
        tr.easy = nullptr;
        tr.response.error = "the request could not be started";
        failedAtStart_.push_back(id);
    }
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
    auto it = transfers_.find(id);
    // Also the case for a request whose callback is about to run: Poll has already taken it out of
    // the table.
    if (it == transfers_.end()) return false;
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
    std::erase(failedAtStart_, id);
    return true;
}

void HttpClient::CancelAll() {
    for (auto& [id, t] : transfers_)
        if (t->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    failedAtStart_.clear();
}

void HttpClient::Finish(Transfer& t, int code) {
    HttpResponse& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Closing flushes the file, so a callback can read all of it.
    if (t.file) {
        std::fclose(t.file);
        t.file = nullptr;
    }
    if (code == CURLE_OK) {
        r.status = status;
        // An answer such as 404 is a completed transfer: isHttpError is set, isNetworkError is
        // not, and the body is kept.
        r.isHttpError = status >= 400;
        // An empty answer saved to a file still makes the (empty) file.
        if (!t.request.saveTo.empty() && r.bytesReceived == 0)
            if (std::FILE* f = std::fopen(t.request.saveTo.c_str(), "wb")) std::fclose(f);
        return;
    }
    r.isNetworkError = true;
    // May be 200 even here, when the transfer broke off after the headers, so callers must look at
    // isNetworkError first. It is 0 if no answer came.
    r.status = status;
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (code == CURLE_FILESIZE_EXCEEDED) r.tooLarge = true;
    // When OnBody stops a transfer, curl reports just a write error; the flags set there give the
    // real cause and so are tested before curl's text.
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

void HttpClient::Poll() {
    // Local, so a callback that polls again works on its own list. These Transfers are destroyed
    // when Poll returns, which makes the response reference valid only during the callback.
    std::vector<std::unique_ptr<Transfer>> ended;
    for (std::uint64_t id : failedAtStart_) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        it->second->response.isNetworkError = true;
        ended.push_back(std::move(it->second));
        transfers_.erase(it);
    }
    failedAtStart_.clear();

    if (multi_ && !transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Read before the handle is removed, because removal invalidates msg.
            const int code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!t) continue;
            // Needs the easy handle, which lives on in the Transfer after leaving the multi
            // handle.
            Finish(*t, code);
            auto it = transfers_.find(t->id);
            if (it == transfers_.end()) continue;
            ended.push_back(std::move(it->second));
            transfers_.erase(it);
        }
    }
    // Every ended request has left the table before the first callback runs, so a
    // callback may send, cancel or poll again.
    for (auto& t : ended)
        if (t->done) t->done(t->response);
}

}  // namespace engine
