// RemoteValue: one named remote-configuration value fetched from the backend, the shared
// work of TovanServer and TovanWebConfig. A failed request (an error status, no answer, an
// answer too long to be a value) is logged once and retried after a backoff, until an
// answer arrives or the routine's component goes.
#pragma once

#include <functional>
#include <string>

#include "engine/loop/Routine.h"

class RemoteValue {
  public:
    static constexpr float kTimeoutSeconds = 2.0f;
    static constexpr std::size_t kMaxAnswerBytes = 4096;

    // GETs ConfigTovan.WebConfig for `id` until it answers, then calls `fun` with the text.
    static engine::Routine Fetch(std::string id, std::function<void(const std::string&)> fun);
};
