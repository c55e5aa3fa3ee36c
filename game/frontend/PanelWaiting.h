// PanelWaiting: the short input shield shown while the camera glides. For now there is
// no shield: creating makes none and removing removes what `panel` names, if anything.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PanelWaiting {
  public:
    static inline engine::Ref<engine::GameObject> panel;
    static void Create(float delay = -1);
    static void StaticDestroy(float delay = 0);
};
