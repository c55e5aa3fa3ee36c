// AddMove: a one-shot move added at run time: it moves its object a distance along one of
// the four directions at a steady speed (in the parent's space, game time) and removes
// itself on the frame after it arrives. A step larger than what is left moves exactly
// what is left, so the whole move is the distance.
#pragma once

#include "engine/core/GameObject.h"
#include "game/framework/MyBehaviour.h"
#include "game/util/WardType.h"

class AddMove : public MyBehaviour {
  public:
    WardType m_ward = WardType::Up;
    float m_distance = 100.0f;
    float m_speed = 10.0f;

    // Adds an AddMove to `object` and, unless `time` is 0, starts it over `time` seconds
    // (with a time of 0 it never starts and stays). The new component, or none without
    // an object.
    static AddMove* Play(engine::GameObject* object, WardType ward, float distance, float time);
    // Starts the move: a negative distance moves the other way; the speed counts positive.
    void OnPlay(WardType ward, float distance, float speed);
    // The same with a time instead of a speed (nothing when `time` is 0).
    void OnPlayByTime(WardType ward, float distance, float time);

    bool isRunning() const { return m_running; }
    float remaining() const { return m_remain; }

  protected:
    void Update() override;

  private:
    std::array<glm::vec3, 4> m_directions = kWardDirections;
    float m_remain = 0.0f;
    bool m_running = false;
    bool m_canRemove = false;
};
