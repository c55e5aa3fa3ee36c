// GuideBtnContinue: on the root of a tutorial hint panel; its continue button lets the
// battle run again and moves the tutorial to its next step.
#pragma once

#include "game/framework/MyBehaviour.h"

class GuideBtnContinue : public MyBehaviour {
  public:
    void Btn_Continue();
};
