// The ground's touch area.
#include "game/input/PlaneOnClick.h"

#include "game/battle/Data.h"
#include "game/input/EffectLine.h"

// The flag is read at touch-down only, before a trail is made.
void PlaneOnClick::OnTouchDown() {
    if (Data::Instance().isEffectLine) EffectLine::Create();
}
