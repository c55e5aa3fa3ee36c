// Action: the leaf kind that does something (makes a link, waits, enters a sub-tree).
// A game action derives from it and overrides OnUpdate (and the other hooks it needs).
#pragma once

#include "engine/bt/Task.h"

namespace engine::bt {

class Action : public Task {};

}  // namespace engine::bt
