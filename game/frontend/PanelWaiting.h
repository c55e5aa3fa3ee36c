// PanelWaiting: the short input shield (template "PanelWaiting" in the Shield layer): an
// invisible full-screen element that catches every touch while the camera glides between
// views. At most one exists; its removal is one pending call, which a new request moves.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PanelWaiting {
  public:
    // The shield's object, or none.
    static inline engine::Ref<engine::GameObject> panel;

    // Makes the shield unless one exists; with a delay above 0 it goes that many game
    // seconds later.
    static void Create(float delay = -1);
    // Removes the shield `delay` game seconds from now (replacing a pending removal).
    static void StaticDestroy(float delay = 0);

  private:
    static void DestroyPanel();
};
