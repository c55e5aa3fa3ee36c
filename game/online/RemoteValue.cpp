// The fetch loop of a remote value.
#include "game/online/RemoteValue.h"

#include "engine/net/HttpClient.h"
#include "game/framework/MyDebug.h"
#include "game/online/ConfigTovan.h"
#include "game/online/RetryBackoff.h"
#include "game/online/Tovan.h"

engine::Routine RemoteValue::Fetch(std::string id, std::function<void(const std::string&)> fun) {
    // Without a backend there is nobody to ask: no request, no retry, no line.
    if (!ConfigTovan::HasBackend()) co_return;
    RetryBackoff backoff;
    while (true) {
        const ConfigTovan* config = ConfigTovan::i();
        engine::HttpRequest request;
        request.url = config ? config->WebConfigFor(id) : std::string();
        request.headers = {{"Content-Type", Tovan::kContentType}};
        request.timeoutSeconds = kTimeoutSeconds;
        request.maxResponseBytes = kMaxAnswerBytes;
        const engine::HttpResponse response = co_await engine::HttpClient::Shared().Fetch(request);
        if (response.ok()) {
            fun(response.body);
            co_return;
        }
        const float wait = backoff.Next();
        MyDebug::LogWarning("remote value " + id + ": " + response.Describe() + "; again in " +
                            std::to_string(wait).substr(0, 4) + " s");
        // Real time: a paused game (time scale 0) still retries.
        co_await engine::UnscaledSeconds{wait};
    }
}
