// CurveMoveRandom: an eased move in the x-y plane whose x and y each follow a curve drawn
// at random from a list (coins and sparks that fly on different paths). World position
// (x by the x curve, y by the y curve, 0); an interface element's is its pivot on screen
// in pixels (CommonFunction::SetElementPosition). Hidden after a hide time like
// CurveMove, but never shown by it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "game/util/CurveTween.h"

class CurveMoveRandom : public CurveTween {
  public:
    float m_duration = 2.0f;  // kept with the template; the duration comes with OnPlay
    glm::vec3 form{0.0f};
    glm::vec3 to{1.0f};

    // Draws the x curve and, independently, the y curve uniformly from `curves`.
    void OnPlay(glm::vec3 form, glm::vec3 to, const std::vector<engine::AnimationCurve>& curves,
                float duration, float hideTime = 0.0f);

  protected:
    void Apply() override;

  private:
    void Hide();

    std::optional<engine::AnimationCurve> m_curveX, m_curveY;
    float m_valueX = 0.0f, m_valueY = 0.0f;
};
