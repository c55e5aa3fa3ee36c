// HttpRequest: what the HTTP client sends. Every request carries a time-out (the whole
// transfer, connection included) and a cap on the answer's size, so a slow, dead or
// flooding server ends the request instead of holding anything.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

// "GET", "POST", "PUT".
const char* HttpMethodName(HttpMethod method);

struct HttpRequest {
    static constexpr float kDefaultTimeoutSeconds = 10.0f;
    static constexpr float kMaxTimeoutSeconds = 600.0f;
    static constexpr std::size_t kDefaultMaxResponseBytes = 1u << 20;  // 1 MiB

    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only; anything else fails
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent as it is with POST and PUT
    // Whole transfer; a value <= 0 or not a number takes the default, and above the
    // maximum is held at the maximum: no request waits without end.
    float timeoutSeconds = kDefaultTimeoutSeconds;
    // An answer longer than this ends the request as failed (nothing of it is kept).
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
    // When set, the answer's body goes to this file (created or replaced) instead of
    // memory; the size cap still holds. A failed request may leave part of the file.
    std::string saveTo;
};

}  // namespace engine
