// The server clock: one fetch, then the game clock's arithmetic.
#include "game/online/NetworkTime.h"

#include <charconv>
#include <limits>

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "game/framework/MyDebug.h"
#include "game/online/ConfigTovan.h"
#include "game/online/RetryBackoff.h"
#include "game/online/Tovan.h"

namespace {

// A whole number of seconds that leaves room for the offset in an int; nothing else.
bool ParseSeconds(const std::string& text, int& out) {
    // Parsed as long long so that a value too big for an int is still read and then refused by the
    // range test.
    long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars skips no leading space, and ptr must reach the end, so "1700000000" passes while
    // "1700000000\n" or "12.5" is refused.
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    // The upper bound is 2147483647 - 28000 = 2147455647, so adding kOffsetSeconds in getSTime
    // cannot overflow.
    if (value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max() - NetworkTime::kOffsetSeconds)
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

void NetworkTime::ResetForTests() {
    isServerTime = false;
    TimeStart = 0;
    GameTime = 0.0f;
}

// With TimeStart 1000 and GameTime 12.5, a game clock of 15.0 gives 1000 + 2 = 1002. Both fields
// are zero before an answer, which leaves the bare game clock.
int NetworkTime::Now() { return TimeStart + static_cast<int>(engine::Time::time() - GameTime); }

// Integer division drops the part of the day already gone: 100000 gives 1 * 86400 + 86400 =
// 172800. Exactly on a boundary the result is the following one, so 86400 also gives 172800.
int NetworkTime::Zore() { return Now() / 86400 * 86400 + 86400; }

engine::Routine NetworkTime::getSTime() {
    // Without an address of its own nor a backend there is no clock to ask.
    if (URL.empty() && !ConfigTovan::HasBackend()) co_return;
    // Lives outside the loop so that the waits carry on from one failure to the next.
    RetryBackoff backoff;
    while (true) {
        // Read again on every attempt, so an address set or changed during a wait is used by the
        // next request.
        std::string base = URL;
        if (base.empty())
            if (const ConfigTovan* config = ConfigTovan::i()) base = config->urlLevelData();
        engine::HttpRequest request;
        request.url = base.empty() ? std::string() : base + "/getTime";
        request.headers = {{"Content-Type", Tovan::kContentType}};
        request.timeoutSeconds = kTimeoutSeconds;
        request.maxResponseBytes = 64;
        const engine::HttpResponse response = co_await engine::HttpClient::Shared().Fetch(request);
        int seconds = 0;
        std::string problem;
        if (!response.ok())
            problem = response.Describe();
        else if (!ParseSeconds(response.body, seconds))
            problem = "the answer is not a whole number of seconds: \"" +
                      response.body.substr(0, 40) + "\"";
        if (problem.empty()) {
            // No co_await separates these three writes, so another routine cannot see a new
            // TimeStart beside an old GameTime.
            isServerTime = true;
            GameTime = engine::Time::time();
            TimeStart = seconds + kOffsetSeconds;
            co_return;
        }
        const float wait = backoff.Next();
        MyDebug::LogWarning("server time " + request.url + ": " + problem + "; again in " +
                            std::to_string(wait).substr(0, 4) + " s");
        // Waits in unscaled time, so the game's speed does not shorten or stretch the pause
        // between requests.
        co_await engine::UnscaledSeconds{wait};
    }
}
