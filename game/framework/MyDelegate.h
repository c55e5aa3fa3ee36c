// MyDelegate: the callback types shared across the game (countdowns, backend replies,
// scroll lists). Each is a (receiver, method) pair that compares equal when both match.
#pragma once

#include <any>
#include <string>

#include "engine/core/Delegate.h"

class MyDelegate {
public:
    using VoidDelegate = engine::Delegate<>;
    using IntDelegate = engine::Delegate<int>;
    using VoidDelegateObj = engine::Delegate<const std::any&>;
    using StringDelegate = engine::Delegate<const std::string&>;
};
