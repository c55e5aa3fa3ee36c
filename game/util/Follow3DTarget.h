// Follow3DTarget: pins an interface marker over a scene object (its screen point on the
// 1080-wide interface, CommonFunction::Pos3DToScreenPosition), turns a pointer image
// toward it, and on OnButton shows a list of objects one after another over 2 seconds.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/MyBehaviour.h"

class Follow3DTarget : public MyBehaviour {
  public:
    engine::Ref<engine::GameObject> m_target;
    engine::Ref<engine::Image> m_imageTarget;  // placed over the target
    engine::Ref<engine::Image> m_image;        // turned toward m_imageTarget
    std::vector<engine::Ref<engine::GameObject>> m_objectLists;
    float time = 0.0f;  // kept with the template; the reveal always takes 2 seconds

    // Shows m_objectLists progressively over 2 seconds (an AddTimeProgress).
    void OnButton();
    // The progress callback: object i of n shows from progress (i + 1) / n.
    void OnProgress(float progress);

  protected:
    void LateUpdate() override;
};
