// The relay that nudges another object.
#include "game/input/OnCityUpDownOther.h"

#include "game/util/AddMove.h"

// Moves obj instead of its own object, then calls the base relay so that the event lists still
// run.
void OnCityUpDownOther::OnPointerDown(engine::PointerEventData& e) {
    AddMove::Play(obj.get(), WardType::Down, m_value, 0.1f);
    OnPointerUpDown::OnPointerDown(e);
}

void OnCityUpDownOther::OnPointerUp(engine::PointerEventData& e) {
    AddMove::Play(obj.get(), WardType::Up, m_value, 0.1f);
    OnPointerUpDown::OnPointerUp(e);
}
