// HttpClient: HTTP on libcurl's multi interface, polled once per frame from the frame
// loop, so no request ever blocks a frame. Requests start at Send, transfer while frames
// run (AttachTo polls in the frame's after-input phase) and end with their callback on the
// main thread, never inside Send: a request that cannot even start (a bad address) also
// answers from the next poll. Several requests run at once over shared connections.
// Only the engine's net folder sees curl; callers see HttpRequest and HttpResponse.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class Application;

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Ends every transfer still running; their callbacks are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client the game's services share.
    static HttpClient& Shared();

    // Polls this client in the after-input phase of every frame of `app`. Call it once
    // per application; the hook does nothing once the client is gone.
    void AttachTo(Application& app);

    // Starts a request; `done` runs from a later Poll. Returns the request's id.
    std::uint64_t Send(HttpRequest request, Callback done);
    // The same, awaited by a routine (see HttpCall).
    HttpCall Fetch(HttpRequest request);
    // Ends a request without calling its callback; false when it is not running.
    bool Cancel(std::uint64_t id);
    // Ends every request without callbacks (tests, shutdown).
    void CancelAll();

    // Moves every transfer on as far as it can without waiting and calls the callbacks of
    // those that ended. Callbacks may send new requests; those start at the next poll.
    void Poll();

    std::size_t inFlight() const { return transfers_.size(); }
    // Requests started since the client was made (tests read it).
    std::uint64_t sentCount() const { return nextId_ - 1; }

  private:
    struct Transfer;
    void Finish(Transfer& transfer, int curlCode);
    // curl's write callback: the answer's bytes, into memory or the request's file.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);

    void* multi_ = nullptr;  // CURLM
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::uint64_t> failedAtStart_;  // answered at the next poll
    std::uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
