// ParentMoveUp: lifts its object out of its template: one physics step after its first
// frame it moves the object under the ancestor `layer` levels above its parent (the root
// at most), keeping its world placement, and removes itself.
#pragma once

#include "game/framework/MyBehaviour.h"

class ParentMoveUp : public MyBehaviour {
  public:
    int layer = 0;

    // The move itself (scheduled by the first frame).
    void MoveUp();

  protected:
    void OnStart() override;
};
