// BackgroundFullScreen: sizes a background picture to cover the screen when created,
// keeping the picture's proportions: on screens wider than about 16:9 it is as wide as
// the canvas (width x 1136 / height in whole numbers), on 16:9 and taller ones as tall
// (640 / width x height).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/MyBehaviour.h"

class BackgroundFullScreen : public MyBehaviour {
  public:
    float standard_width = 0.0f;
    float device_width = 0.0f;
    float device_height = 0.0f;
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::RectTransform> m_rectTransform;

    // The size for a picture of w x h pixels on a screen of width x height pixels; zero
    // for an empty picture or screen.
    static glm::vec2 SizeFor(float w, float h, int width, int height);

  protected:
    void OnCreated() override;
};
