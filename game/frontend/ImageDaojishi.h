// ImageDaojishi: a countdown shown as an image filling up over a time (game clock); at
// the end it calls its callback once and rests. Templates place it; no game code starts
// one yet.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/MyBehaviour.h"

enum class ImageDaojishiState {
    Idle = 0,
    Running = 1,
};

class ImageDaojishi : public MyBehaviour {
  public:
    using VoidDelegate = engine::Delegate<>;

    engine::Ref<engine::Image> m_image;
    ImageDaojishiState m_state = ImageDaojishiState::Idle;
    float m_StartTime = 0.0f;  // game-clock seconds
    float m_duration = 10.0f;
    VoidDelegate m_FinishFunc;  // may be none

    // The running time: m_duration when above 0, else 1.
    float m_GetDuration() const { return m_duration > 0.0f ? m_duration : 1.0f; }

    // Starts filling from now; `callback` (may be none) runs when the time is over.
    void Play(float duration, VoidDelegate callback = {});
    // Stops, forgets the callback and empties the image.
    void Stop();

  protected:
    void Update() override;
};
