// ShowFPS: the developer frame-rate read-out ("FPS: 60" near the bottom left, through
// DevGui), updated every m_UpdateShowDeltaTime real seconds. Made, it raises the target
// frame rate to 144 (the launcher adds it after setting 60).
#pragma once

#include <string>

#include "game/framework/MyBehaviour.h"

class ShowFPS : public MyBehaviour {
  public:
    float m_LastUpdateShowTime = 0.0f;   // real seconds of the last update
    float m_UpdateShowDeltaTime = 0.5f;  // seconds between two updates
    int m_FrameUpdate = 0;               // frames since the last update
    float m_FPS = 0.0f;                  // the rate shown

    // "FPS: " and the rate as the read-out shows it.
    std::string Text() const;

  protected:
    void OnCreated() override;
    void OnStart() override;
    void Update() override;
};
