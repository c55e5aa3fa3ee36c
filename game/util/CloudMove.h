// CloudMove: moves its object back and forth between two scene points on a triangle wave
// of its cycle (clouds, a floating marker): at the end point at each whole cycle, at the
// start point half-way, in game or unscaled time.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MyBehaviour.h"

class CloudMove : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_start;
    engine::Ref<engine::GameObject> m_end;
    float m_cycle = 8.0f;  // seconds
    bool isIgnoreTime = false;
    float m_Hz = 1.0f;

    glm::vec3 startPosition() const { return m_startPos; }
    glm::vec3 endPosition() const { return m_endPos; }

  protected:
    void OnStart() override;
    void Update() override;

  private:
    glm::vec3 m_startPos{0.0f};
    glm::vec3 m_endPos{0.0f};
};
