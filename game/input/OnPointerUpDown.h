// OnPointerUpDown: relays an interface element's pointer down and up to two event lists
// the screen fills (a press-and-hold control).
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "game/framework/MyBehaviour.h"

class OnPointerUpDown : public MyBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
  public:
    engine::UIEvent<> DownEvent;
    engine::UIEvent<> UpEvent;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
