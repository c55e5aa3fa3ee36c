// CanvasFullScreen: sizes a full-screen panel for the screen's shape when it is created:
// on screens wider than about 16:9 (height / width below 1.7734375) the panel is 1136
// high and as wide as the screen's proportion asks; on 16:9 and taller ones it is 1080
// wide and as tall as the screen's proportion asks.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/MyBehaviour.h"

class CanvasFullScreen : public MyBehaviour {
  public:
    float standard_width = 1080.0f;
    float standard_heidth = 1920.0f;
    float device_width = 0.0f;
    float device_height = 0.0f;
    engine::Ref<engine::RectTransform> m_rect;

    // The size for a screen of width x height pixels (what OnCreated applies).
    glm::vec2 SizeFor(int width, int height);

  protected:
    void OnCreated() override;
};
