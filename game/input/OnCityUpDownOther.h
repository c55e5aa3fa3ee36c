// OnCityUpDownOther: OnCityUpDown for another object: the press sinks `obj` (a picture the
// button stands for) and the release raises it back.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/input/OnPointerUpDown.h"

class OnCityUpDownOther : public OnPointerUpDown {
  public:
    engine::Ref<engine::GameObject> obj;
    float m_value = 14.0f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
