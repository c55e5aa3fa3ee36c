// InitGame: the minimal launcher of scenes that need only the resource catalogue (the
// developer scenes): the catalogue and the loader's entries, nothing else.
#pragma once

#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class InitGame : public MyBehaviour {
  public:
    static inline engine::Ref<InitGame> getInstance;

  protected:
    void OnCreated() override;
};
