// Dev: opens the level editor: on its first frame it makes the editor panel, fills its
// level list and loads a level in it (PanelLevelBtn::Open). The launcher's `--editor`
// names the level given by `--level`.
#pragma once

#include "game/framework/MyBehaviour.h"

class Dev : public MyBehaviour {
  public:
    int m_Level = 0;  // the level to load once the panel is filled; 0: the editor chooses

  protected:
    void OnStart() override;
};
