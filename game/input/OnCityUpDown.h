// OnCityUpDown: a pointer relay that also nudges its own object: pressed, it sinks by
// m_value over 0.1 seconds; released, it rises back (an AddMove each), then the relay's
// event list runs.
#pragma once

#include "game/input/OnPointerUpDown.h"

class OnCityUpDown : public OnPointerUpDown {
  public:
    float m_value = 14.0f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
