// AniTransitionClose: a panel's closing: it shrinks from its current scale (to 0.7 of it
// when MyBehaviour::PanelClose adds it) while it fades out, within 0.2 seconds of real
// time, and its whole object is destroyed on the frame after.
#pragma once

#include "game/util/PanelTransition.h"

class AniTransitionClose : public PanelTransition {
  public:
    // Scales from `a` to `b` of the current scale while fading out from 1.
    void Close(float a, float b, float duration);
    // What MyBehaviour::PanelClose does through its hook: add one to `panel` and close it
    // from 1 to 0.7 over 0.2 seconds.
    static void CloseWithTransition(engine::GameObject& panel);

  protected:
    void OnFinished() override { m_destroyNext = true; }
    void Update() override;

  private:
    bool m_destroyNext = false;
};
