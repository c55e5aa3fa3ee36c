// IgnoreTransition: marks a child of a panel that keeps its size on screen while the
// panel's open or close transition scales the panel (the transition divides it out).
#pragma once

#include "game/framework/MyBehaviour.h"

class IgnoreTransition : public MyBehaviour {};
