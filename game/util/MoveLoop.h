// MoveLoop: scrolls its object to the left without end: it travels at a speed and jumps
// back by the loop distance whenever it has gone that far (a repeating background strip).
#pragma once

#include "game/framework/MyBehaviour.h"
#include "game/util/WardType.h"

class MoveLoop : public MyBehaviour {
  public:
    WardType m_Ward = WardType::Left;  // kept with the template; the strip always runs left
    float m_LoopDistan = 100.0f;
    float m_Speed = 20.0f;

    float travelled() const { return m_travelled; }

  protected:
    void OnStart() override;
    void Update() override;

  private:
    float m_travelled = 0.0f;
    float m_baseX = 0.0f;
};
