// AniTransitionHide: AniTransitionClose for a panel that is kept: at the end the panel is
// deactivated instead of destroyed, its alpha set back to 1 for its next showing, and the
// component removes itself.
#pragma once

#include "game/util/PanelTransition.h"

class AniTransitionHide : public PanelTransition {
  public:
    // Scales from `a` to `b` of the current scale while fading out from 1.
    void Close(float a, float b, float duration);

  protected:
    void OnFinished() override;
};
