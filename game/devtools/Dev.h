// Dev: opens the level editor: on its first frame it makes the editor panel and fills its
// level list. The launcher's `--editor` also names a level to load in it at once.
#pragma once

#include "game/framework/MyBehaviour.h"

class Dev : public MyBehaviour {
  public:
    int m_Level = 0;  // a level to load once the panel is filled; 0 for none

  protected:
    void OnStart() override;
};
