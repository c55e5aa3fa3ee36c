// CanvasWidth: on screens less than twice as tall as wide, gives its canvas scaler the
// reference resolution (width x 1136 / height, 1000) in whole numbers when created, so a
// canvas laid out for it keeps its proportions; taller screens keep the scaler's own.
#pragma once

#include "game/framework/MyBehaviour.h"

class CanvasWidth : public MyBehaviour {
  protected:
    void OnCreated() override;
};
