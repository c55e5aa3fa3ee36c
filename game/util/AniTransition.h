// AniTransition: a panel's opening: each time the panel is enabled it grows from 0.7 of
// its size to full size while it fades in, within 0.2 seconds of real time; then it idles.
#pragma once

#include "game/util/PanelTransition.h"

class AniTransition : public PanelTransition {
  public:
    // Grows from `a` to `b` of the base scale (1, 1, 1) while fading in from 0.
    void Open(float a, float b, float duration);

  protected:
    void OnEnable() override;
};
