// RetryBackoff: the waits between attempts of a request that must eventually succeed (the
// remote value, the server time): short at first, doubling, held at a cap, so a failing
// backend sees a few attempts a minute instead of one per answer.
#pragma once

#include <algorithm>

class RetryBackoff {
  public:
    static constexpr float kFirstSeconds = 0.5f;
    static constexpr float kCapSeconds = 16.0f;

    // The wait before the next attempt; each call doubles the following one up to the cap.
    float Next() {
        const float wait = next_;
        next_ = std::min(next_ * 2.0f, kCapSeconds);
        return wait;
    }
    void Reset() { next_ = kFirstSeconds; }

  private:
    float next_ = kFirstSeconds;
};
