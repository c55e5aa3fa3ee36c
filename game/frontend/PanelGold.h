// PanelGold: the panel that carries the gold counter (ItemGold with its number label,
// template "PanelGold" on the window layer). Made once at start-up; its hide marker of
// the group Gold shows the counter outside levels and hides it during one.
#pragma once

#include "game/framework/MyBehaviour.h"

class PanelGold : public MyBehaviour {
  public:
    static constexpr const char* kTemplate = "PanelGold";

    // Instances the template under the window layer; none (with one log line) when the
    // template or the layer is missing.
    static PanelGold* Create();
};
