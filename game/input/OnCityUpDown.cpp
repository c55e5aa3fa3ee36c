// The relay that nudges its own object.
#include "game/input/OnCityUpDown.h"

#include "game/util/AddMove.h"

// Starts the object's move first, then calls the base relay, without which the event lists would
// not run.
void OnCityUpDown::OnPointerDown(engine::PointerEventData& e) {
    AddMove::Play(&gameObject(), WardType::Down, m_value, 0.1f);
    OnPointerUpDown::OnPointerDown(e);
}

void OnCityUpDown::OnPointerUp(engine::PointerEventData& e) {
    AddMove::Play(&gameObject(), WardType::Up, m_value, 0.1f);
    OnPointerUpDown::OnPointerUp(e);
}
