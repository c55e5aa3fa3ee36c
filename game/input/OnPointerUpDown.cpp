// The pointer relay.
#include "game/input/OnPointerUpDown.h"

// Invokes the matching event list; the pointer's data is not passed on.
void OnPointerUpDown::OnPointerDown(engine::PointerEventData&) { DownEvent.Invoke(); }
void OnPointerUpDown::OnPointerUp(engine::PointerEventData&) { UpEvent.Invoke(); }
