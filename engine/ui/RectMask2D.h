// RectMask2D: clips the graphics below it to its rectangle (scroll view ports); touches
// outside the rectangle do not reach them either.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
