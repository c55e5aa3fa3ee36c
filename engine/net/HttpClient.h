// HttpClient: HTTP on libcurl's multi interface, driven by a network thread of its own, so
// no frame ever waits on a socket, a name look-up or a flood of bytes. Requests start at
// Send and end with their callback on the main thread, from Poll (AttachTo polls in the
// frame's after-input phase), never inside Send: a request that cannot even start (a bad
// address) also answers from the next poll. A frame in which nothing ended costs Poll one
// atomic read, however many requests wait. Closing the client never waits for the network
// either: look-ups still running in curl's resolver threads are left to end on their own.
// Several requests run at once over shared connections. Only the engine's net folder sees
// curl; callers see HttpRequest and HttpResponse.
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
    // Ends every transfer still running; their callbacks are not called. Returns without
    // waiting for any look-up or transfer to finish.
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
    // Ends every request without callbacks and the network thread with them; the next Send
    // starts a new one. A process that forks copies only the thread that forks, so it
    // pauses its client first and each side starts a thread of its own when it needs one.
    void Pause();
    bool paused() const { return !network_; }

    // Moves every transfer on as far as it can without waiting and calls the callbacks of
    // those that ended. Callbacks may send new requests; those start at the next poll.
    void Poll();

    std::size_t inFlight() const { return waiting_.size(); }
    // Requests started since the client was made (tests read it).
    std::uint64_t sentCount() const { return nextId_ - 1; }

  private:
    struct Transfer;
    struct Network;  // the network thread and what it shares with the main thread

    std::unique_ptr<Network> network_;
    // Main thread only: the callbacks of the requests not answered yet, by id.
    std::map<std::uint64_t, Callback> waiting_;
    std::vector<std::unique_ptr<Transfer>> failedAtStart_;  // answered at the next poll
    std::uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
