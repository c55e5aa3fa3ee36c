// HttpCall: a request awaited by a routine. The routine resumes on the first routine pass
// after the answer (or the failure) arrived, on the main thread, and gets the response:
//   engine::HttpRequest request;  request.url = ...;
//   engine::HttpResponse r = co_await engine::HttpClient::Shared().Fetch(request);
// Build the request in a named variable: g++ 12 mishandles braced temporaries inside a
// co_await expression. Ending the routine early leaves the request to finish on its own.
#pragma once

#include <memory>

#include "engine/loop/Routine.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpCall {
  public:
    struct State {
        bool done = false;
        HttpResponse response;
    };
    explicit HttpCall(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(Routine::Handle h) const {
        // The predicate owns the state while the routine waits; a routine ended early
        // drops it, and the request's callback then fills a state nobody reads.
        Until wait{[state = state_] { return state->done; }};
        wait.await_suspend(h);
    }
    HttpResponse await_resume() const { return std::move(state_->response); }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
