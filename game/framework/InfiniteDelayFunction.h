// InfiniteDelayFunction: one pending call at a moment of game time.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

// Pairs a callback with its owner and the absolute game time at which it falls due, fixed at
// construction as the current time plus the delay.
class InfiniteDelayFunction {
public:
    using VoidDelegate = engine::Delegate<>;

    InfiniteDelayFunction() = default;
    InfiniteDelayFunction(VoidDelegate f, engine::GameObject* owner, float delay)
        : fun(f), InvokeTime(engine::Time::time() + delay), m_obj(owner) {}

    VoidDelegate fun;
    float InvokeTime = 99999.0f;
    engine::Ref<engine::GameObject> m_obj;
};
