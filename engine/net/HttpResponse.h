// HttpResponse: how a request ended. A request either got a whole answer (any status,
// `isHttpError` set from 400 up) or did not (`isNetworkError`: refused, unreachable,
// timed out, too large, cancelled, a bad address). 4xx and 5xx are answers, not network
// errors.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct HttpResponse {
    long status = 0;    // the HTTP status; 0 without an answer
    std::string body;   // empty when the request saved its answer to a file
    std::string error;  // why there is no whole answer; empty otherwise
    bool isNetworkError = false;
    bool isHttpError = false;
    bool timedOut = false;  // ended by its time-out (a network error)
    bool tooLarge = false;  // the answer passed the request's cap (a network error)
    std::int64_t bytesReceived = 0;

    bool ok() const { return !isNetworkError && !isHttpError; }
    // One line for logs: "200", "500 (HTTP error)", "network error: Timeout was reached".
    std::string Describe() const;
};

}  // namespace engine
