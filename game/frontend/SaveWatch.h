// SaveWatch: the player's side of a store that cannot save (a full disk, a store that
// would not open). The first time progress cannot be saved it says so on screen, once a
// run, in the player's language; while it cannot, it tries again every few seconds of
// real time, between frames (a safe point: no write is half made), waiting twice as long
// after each failed try up to a minute, so what the run kept in memory is written soon
// after the store takes writes again. The launcher puts it on its own object.
#pragma once

#include "game/framework/MyBehaviour.h"

class SaveWatch : public MyBehaviour {
  public:
    static constexpr const char* kNotice = "存储空间不足，进度暂未保存";
    static constexpr float kNoticeSeconds = 5.0f;  // real seconds the notice stays
    static constexpr float kRetrySeconds = 5.0f;      // real seconds before the first try
    static constexpr float kRetryMaxSeconds = 60.0f;  // the longest wait between two tries

    // Whether the notice has been shown in this run.
    static bool Told() { return s_told; }
    static void ResetForTests() { s_told = false; }

  protected:
    void Update() override;

  private:
    static inline bool s_told = false;
    float m_nextRetry = 0.0f;
    float m_wait = kRetrySeconds;
};
