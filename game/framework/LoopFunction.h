// LoopFunction: one pending repeated call of the scheduler (time loops, per-frame
// entries, unscaled one-shots and indexed loops share this record).
#pragma once

#include <any>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LoopFunction {
public:
    using VoidDelegate = engine::Delegate<>;
    using IntDelegate = engine::Delegate<int>;
    using ObjectDelegate = engine::Delegate<const std::any&>;

    LoopFunction() = default;
    // A time loop without end.
    LoopFunction(VoidDelegate f, engine::GameObject* owner, float interval, float firstDelay)
        : m_cycle(interval), m_index(firstDelay), fun(f), m_obj(owner), m_timer(-1) {}
    // A loop of `count` calls, then `end`.
    LoopFunction(VoidDelegate f, engine::GameObject* owner, int count, float interval, float firstDelay,
                 VoidDelegate end)
        : m_cycle(interval), m_index(firstDelay), fun(f), m_obj(owner), m_timer(count), m_callback(end) {}
    // A loop of `count` calls, then `end` with `parameter`.
    LoopFunction(VoidDelegate f, engine::GameObject* owner, int count, float interval, float firstDelay,
                 ObjectDelegate end, std::any parameter)
        : m_cycle(interval), m_index(firstDelay), fun(f), m_obj(owner), m_timer(count),
          m_objectCallbacl(end), m_parameter(std::move(parameter)) {}
    // An indexed loop: calls f(0), f(1), ... `count` times, then `end`.
    LoopFunction(IntDelegate f, engine::GameObject* owner, int count, float interval, float firstDelay,
                 VoidDelegate end)
        : m_cycle(interval), m_index(firstDelay), m_obj(owner), m_timer(count), m_callback(end),
          LoopIndex(0), Intfun(f) {}

    float m_cycle = 0.0f;  // interval; frames left for per-frame entries; delay left for one-shots
    float m_index = 0.0f;  // seconds until the next call of a time loop
    VoidDelegate fun;
    engine::Ref<engine::GameObject> m_obj;
    int m_timer = -1;  // calls left; 0 or less is without end
    VoidDelegate m_callback;
    ObjectDelegate m_objectCallbacl;
    std::any m_parameter;
    int LoopIndex = 0;
    IntDelegate Intfun;
};
