// The game's precompiled header: what most files of every game folder include, compiled
// once for the whole game (game/CMakeLists.txt). Only headers every game folder may use
// belong here (the framework and the engine), or the include roots would be bypassed.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/MyBehaviour.h"
